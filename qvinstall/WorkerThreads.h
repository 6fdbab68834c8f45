// How many threads the engine puts on a job that can run side by side, such as copying or listing.
#pragma once

#include <algorithm>
#include <thread>

namespace qvinstall {

inline unsigned WorkerThreadCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 4u); }

}  // namespace qvinstall
