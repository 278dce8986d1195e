// Keeps the OpenGL driver a test loaded in memory until the process ends.
#include "support/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

bool isDriver(const dl_phdr_info* info)
{
    return info->dlpi_name &&
           (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "libgallium"));
}

int pinIfDriver(dl_phdr_info* info, size_t, void*)
{
    // RTLD_NOLOAD only takes a new reference to an object already loaded; RTLD_NODELETE keeps
    // it mapped after the last dlclose. The handle is kept for the process's lifetime on purpose.
    if (isDriver(info))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

int stopAtDriver(dl_phdr_info* info, size_t, void*) { return isDriver(info) ? 1 : 0; }

}  // namespace

void pinLoadedGlDrivers()
{
    dl_iterate_phdr(pinIfDriver, nullptr);
}

bool glDriverLoaded() { return dl_iterate_phdr(stopAtDriver, nullptr) != 0; }
