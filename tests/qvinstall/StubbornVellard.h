// The test service that takes no stop request ends when this event is set.
#pragma once

constexpr char StubbornVellardEndEvent[] = "Global\\QuorvantaStubbornVellardEnd";
