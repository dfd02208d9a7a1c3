#pragma once
// What every test of a window opened in a test host starts from: a new current
// character and nothing recorded; afterwards the host with its windows and the
// character are gone and the recorder is empty again.
#include "common/TestSupport.h"
#include "core/modVorkul2XP.h"
#include "records/clsCharacter.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modVorkul2XP::gCharacter = std::make_unique<clsCharacter>();
        modVorkul2XP::gCharacter->AddNew();
        Boxes().clear();
        ShellOpened().clear();
    }

    void TearDown() override
    {
        host.reset();
        modVorkul2XP::gCharacter.reset();
        Boxes().clear();
        ShellOpened().clear();
    }

    clsCharacter& character() { return *modVorkul2XP::gCharacter; }

    std::unique_ptr<TestHost> host;
};

} // namespace test
