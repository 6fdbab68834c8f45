// How many threads the engine puts on a job that can run side by side, such as copying or listing.
#pragma once

#include <algorithm>
#include <thread>

namespace qvinstall {

// Three copy as fast as four under Wine, where every thread costs about 1 MB of working set.
inline unsigned WorkerThreadCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 3u); }

}  // namespace qvinstall
