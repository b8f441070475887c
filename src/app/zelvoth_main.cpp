// zelvoth: the K-factor calibration window. It takes no arguments and keeps
// its settings in Zelvoth.cfg in the working directory.
#include <exception>
#include <iostream>

#include "application.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::cerr << "usage: zelvoth\n"
                     "Zelvoth takes no arguments; it keeps its settings in Zelvoth.cfg "
                     "in the working directory.\n";
        return 2;
    }
    // Console lines reach a pipe at once and in order with standard error.
    std::cout << std::unitbuf;
    try {
        const zelvoth::app::Application application(std::cout);
        application.run();
    } catch (const std::exception& e) {
        std::cerr << "zelvoth: cannot start: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
