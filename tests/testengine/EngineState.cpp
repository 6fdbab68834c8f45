/*
 * Holds the engine's single state, created on first use of engineState().
 */
#include "EngineState.h"

namespace qvtest {

EngineState& engineState() {
    static EngineState state;
    return state;
}

}  // namespace qvtest
