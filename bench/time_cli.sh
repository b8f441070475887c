#!/usr/bin/env bash
# Times zelvoth-gcode writing the large program (k_end 1.0, k_step 0.0001:
# 1,420,406 lines, 58.6 MB), its checks and the bed check included, against
# cp of the same output file, and reports
# the program's peak resident memory. Checks the output's size first.
# Also times "zelvoth-gcode -o - | cat >/dev/null" against
# "cat FILE | cat >/dev/null" of the same bytes: the program writing into
# a pipe against a copy through one.
#
#   bench/time_cli.sh [path/to/zelvoth-gcode]      RUNS=n sets the repetitions
#
# The file is also written with --allow-off-bed, which skips the bed check,
# to show what the check costs.
#
# zelvoth-gcode flushes its file to the disk (fsync) before renaming it into
# place, which cp does not, so cp followed by "sync FILE" is timed as well.
set -euo pipefail

program=$(realpath "${1:-build/src/app/zelvoth-gcode}")
runs=${RUNS:-7}
time_tool=/usr/bin/time
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }
[[ -x $time_tool ]] || { echo "$time_tool is missing: apt-get install time" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvoth-time.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
# The wall stands 10 m tall: a bed that high keeps the bed check passing,
# so the check is timed with the writing, and changes no byte written.
generate=("$program" --set k_end=1.0 --set k_step=0.0001 --set bed_size=235,235,10100 --output)

now_ns() { date +%s%N; }

# Best (smallest) wall time of `runs` runs of each command, in milliseconds,
# one number per command. The commands take turns, so that a change in the
# machine's load meets them all alike. Each run writes a new file: replacing
# an old one would add the time the file system takes to free it.
best_ms() {
    local -a best=()
    local start elapsed i j
    for ((i = 0; i < runs; i++)); do
        for ((j = 1; j <= $#; j++)); do
            rm -f copy.gcode new.gcode
            start=$(now_ns)
            "${!j}" 2>/dev/null
            elapsed=$(( ($(now_ns) - start) / 1000 ))
            if (( ${best[j]:-0} == 0 || elapsed < best[j] )); then best[j]=$elapsed; fi
        done
    done
    for ((j = 1; j <= $#; j++)); do
        printf '%d.%03d ' $((best[j] / 1000)) $((best[j] % 1000))
    done
    echo
}

"${generate[@]}" large.gcode 2>/dev/null
line_feeds=$(wc -l < large.gcode)
bytes=$(stat -c %s large.gcode)
if [[ $line_feeds != 1420406 || $bytes != 58583670 ]]; then
    echo "unexpected output: $line_feeds line feeds, $bytes bytes (want 1420406 and 58583670)" >&2
    exit 1
fi

if ! "${generate[@]}" - 2>/dev/null | cmp -s - large.gcode; then
    echo "standard output differs from the file" >&2
    exit 1
fi

generate_file() { "${generate[@]}" new.gcode; }
generate_file_allowed() { "${generate[@]}" new.gcode --allow-off-bed; }
copy_file() { cp large.gcode copy.gcode; }
copy_and_sync() { cp large.gcode copy.gcode && sync copy.gcode; }
generate_to_pipe() { "${generate[@]}" - | cat >/dev/null; }
cat_to_pipe() { cat large.gcode | cat >/dev/null; }
# The pipes first and apart from the files: the work that writing and
# removing 58 MB files leaves to the system (writeback, freeing pages)
# would otherwise fall on whichever command comes next.
sync
read -r pipe_ms cat_pipe_ms < <(best_ms generate_to_pipe cat_to_pipe)
read -r generate_ms allowed_ms cp_ms cp_sync_ms < <(best_ms generate_file generate_file_allowed copy_file copy_and_sync)
peak_kb=$("$time_tool" -v "${generate[@]}" new.gcode 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}')

awk -v g="$generate_ms" -v a="$allowed_ms" -v c="$cp_ms" -v cs="$cp_sync_ms" -v p="$pipe_ms" -v cp="$cat_pipe_ms" -v b="$bytes" -v kb="$peak_kb" -v n="$runs" -v fs="$(stat -f -c %T .)" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "large program: 1420406 lines, %.1f MB; best of %d runs on %s, load %s\n", b / 1e6, n, fs, load
    printf "zelvoth-gcode   %8.1f ms  %7.1f MB/s\n", g, b / 1e6 / (g / 1000)
    printf "  --allow-off-bed %6.1f ms  %7.1f MB/s  (without the bed check; the check costs %.2fx)\n", a, b / 1e6 / (a / 1000), g / a
    printf "cp              %8.1f ms  %7.1f MB/s  (zelvoth-gcode takes %.1fx)\n", c, b / 1e6 / (c / 1000), g / c
    printf "cp + sync FILE  %8.1f ms  %7.1f MB/s  (zelvoth-gcode takes %.1fx)\n", cs, b / 1e6 / (cs / 1000), g / cs
    printf "into a pipe, read by cat >/dev/null:\n"
    printf "zelvoth-gcode -o - | cat  %8.1f ms  %7.1f MB/s  (%.2fx cat FILE | cat)\n", p, b / 1e6 / (p / 1000), p / cp
    printf "cat FILE | cat            %8.1f ms  %7.1f MB/s\n", cp, b / 1e6 / (cp / 1000)
    printf "peak RSS of zelvoth-gcode: %.1f MB\n", kb / 1024
}'
