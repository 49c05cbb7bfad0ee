#include "engine/core/log.h"

int main() {
    eng::log_info("[Main] QuibRPG 0.24");
    return 0;
}
