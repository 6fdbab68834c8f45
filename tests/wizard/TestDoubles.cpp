// TEST DOUBLE, only while the install run is not yet part of the program library: the component
// page's Next check, which the page table names. These tests never press Install.
#include <gtest/gtest.h>

#include "Setupdialog.h"

bool ComponentsPageCheck() {
    ADD_FAILURE() << "the test double of ComponentsPageCheck ran";
    return false;
}
