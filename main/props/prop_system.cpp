#include "main/props/prop_system.h"
