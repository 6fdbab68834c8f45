/*
 * Holds up to 256 option sets in one table shared by the whole process, with a single mutex
 * guarding every access. ClearOptions either empties the set that a live handle names or claims
 * the first free slot and writes its handle back. AddOption, ChosenCodes, KeepListing and
 * TakeListing act only on a slot that is marked in use, and each of them takes the lock for the
 * whole call.
 */
#include "OptionSets.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <utility>

#include "Catalogue.h"
#include "EngineCodes.h"
#include "FileNames.h"

namespace qvinstall {
namespace {

constexpr std::size_t SlotCount = 256;

struct TOptionSet {
    bool InUse = false;
    std::vector<std::int32_t> Codes;
    std::map<std::string, std::vector<TPayloadFile>> Listings;  // by folder, in lower case
};

struct TOptionTable {
    std::mutex Lock;
    std::array<TOptionSet, SlotCount> Sets;
};

// A function-local static is built on first use, and C++11 makes that first construction safe
// across threads.
TOptionTable& Table() {
    static TOptionTable table;
    return table;
}

TOptionSet* Find(TOptionTable& table, TInstallOptions handle) {
    // Handles run from 1 to 256: handle 1 is slot 0 and handle 256 is slot 255, while 0 and 257
    // find no set.
    if (handle == 0 || handle > SlotCount) return nullptr;
    TOptionSet& set = table.Sets[handle - 1];
    return set.InUse ? &set : nullptr;
}

}  // namespace

std::int32_t ClearOptions(TInstallOptions* options) {
    if (!options) return ResultBadArgument;
    TOptionTable& table = Table();
    std::lock_guard guard(table.Lock);
    // A live handle keeps its slot, so clearing the same set again and again does not use up the
    // table.
    if (TOptionSet* set = Find(table, *options)) {
        set->Codes.clear();
        set->Listings.clear();
        return ResultOk;
    }
    // Reached for handle 0, an out-of-range handle or a slot not in use; *options is written only
    // when a free slot is found.
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        if (!table.Sets[slot].InUse) {
            table.Sets[slot].InUse = true;
            table.Sets[slot].Codes.clear();
            table.Sets[slot].Listings.clear();
            *options = static_cast<TInstallOptions>(slot + 1);
            return ResultOk;
        }
    }
    return ResultNoRoomForOptions;
}

std::int32_t AddOption(TInstallOptions* options, std::int32_t code) {
    if (!options) return ResultBadArgument;
    // The code is checked before the handle, so an unknown code gives ResultUnknownOption even
    // when the handle is also bad.
    if (!FindComponent(code)) return ResultUnknownOption;
    TOptionTable& table = Table();
    std::lock_guard guard(table.Lock);
    TOptionSet* set = Find(table, *options);
    if (!set) return ResultInvalidOptions;
    // Duplicates are dropped and the order of first adding is kept: adding 5, 7, 5 leaves 5, 7.
    if (std::find(set->Codes.begin(), set->Codes.end(), code) == set->Codes.end()) set->Codes.push_back(code);
    return ResultOk;
}

std::optional<std::vector<std::int32_t>> ChosenCodes(TInstallOptions options) {
    TOptionTable& table = Table();
    std::lock_guard guard(table.Lock);
    // The codes are returned as a copy made under the lock, so the caller can use them after other
    // threads change the set.
    if (TOptionSet* set = Find(table, options)) return set->Codes;
    return std::nullopt;
}

void KeepListing(TInstallOptions options, const std::string& folder, std::vector<TPayloadFile> files) {
    TOptionTable& table = Table();
    std::lock_guard guard(table.Lock);
    // Keys are lowered, so "Payload\1" and "payload\1" name one listing; a later listing for the
    // same folder replaces the earlier one, and an unknown handle drops it without a word.
    if (TOptionSet* set = Find(table, options)) set->Listings[Lowered(folder)] = std::move(files);
}

std::optional<std::vector<TPayloadFile>> TakeListing(TInstallOptions options, const std::string& folder) {
    TOptionTable& table = Table();
    std::lock_guard guard(table.Lock);
    TOptionSet* set = Find(table, options);
    if (!set) return std::nullopt;
    auto listing = set->Listings.find(Lowered(folder));
    if (listing == set->Listings.end()) return std::nullopt;
    // The listing is moved out and erased, so a second take for the same folder returns nothing.
    std::vector<TPayloadFile> files = std::move(listing->second);
    set->Listings.erase(listing);
    return files;
}

}  // namespace qvinstall
