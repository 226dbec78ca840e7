#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// A field of this process's /proc status in KiB (VmRSS:, VmHWM:), 0 when absent.
inline long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            std::istringstream in(line.substr(std::strlen(field)));
            long value = 0;
            in >> value;
            return value;
        }
    }
    return 0;
}
