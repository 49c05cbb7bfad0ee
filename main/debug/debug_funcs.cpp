#include "main/debug/debug_funcs.h"
