// The free space of the destination's drive, in kilobytes.
#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Setupdialog.h"

namespace {

using TDiskFreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// Looked up at run time: a Windows without it must still start the program, which then counts clusters.
TDiskFreeSpaceEx DiskFreeSpaceEx() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return nullptr;
    // Through the generic function pointer type, which converts to any other without a warning.
    return reinterpret_cast<TDiskFreeSpaceEx>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
}

std::int64_t ClampedBytes(ULONGLONG bytes) {
    if (bytes > static_cast<ULONGLONG>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(bytes);
}

// Free bytes available to the caller on drive number 0 (the current directory's drive) or 1..26
// (A: to Z:), or -1 when the drive cannot be queried.
std::int64_t DiskFree(unsigned drive) {
    if (drive > 26) return -1;
    std::string root;
    if (drive != 0) root = std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
    const char* rootName = drive == 0 ? nullptr : root.c_str();
    if (const TDiskFreeSpaceEx query = DiskFreeSpaceEx()) {
        ULARGE_INTEGER available{};
        if (!query(rootName, &available, nullptr, nullptr)) return -1;
        return ClampedBytes(available.QuadPart);
    }
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpaceA(rootName, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return -1;
    return ClampedBytes(static_cast<ULONGLONG>(freeClusters) * sectorsPerCluster * bytesPerSector);
}

}  // namespace

std::int32_t FreeSpaceKilobytes(std::int64_t FreeBytes) {
    const std::int64_t kilobytes = FreeBytes / 1024;
    // A wrapped low word would show a drive of 2 TB or more as small or negative.
    if (kilobytes > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(kilobytes);
}

void TSetupDialogFrm::ShowAvailableSpace(const std::string& path) {
    std::int32_t figure = 0;
    if (path.size() >= 2 && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        const auto drive = static_cast<std::uint8_t>(letter - 64);
        figure = FreeSpaceKilobytes(DiskFree(drive));
    }
    ComponentAvailSizeLbl->SetCaption(std::to_string(figure));
}
