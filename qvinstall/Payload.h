// A component's payload: the files below "payload\<option code>" in the source folder, laid out as
// they are installed below the destination.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvinstall {

struct TPayloadFile {
    std::string Relative;  // path below the payload folder and below the destination
    std::uint64_t Size;
    FILETIME LastWrite;
};

std::string PayloadFolder(const std::string& source, std::int32_t code);
// Every file of the payload folder and its sub-folders; none when the folder cannot be listed.
std::optional<std::vector<TPayloadFile>> ListPayload(const std::string& folder);
std::uint64_t TotalBytes(const std::vector<TPayloadFile>& files);
std::int32_t KilobytesOf(std::uint64_t bytes);

}  // namespace qvinstall
