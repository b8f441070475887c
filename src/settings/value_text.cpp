#include "settings/value_text.h"
