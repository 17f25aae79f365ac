// These tests hold the folders and the lock to the names the game's files have, so the binary
// names the application as the game's driver does before anything asks for a folder.

#include <gtest/gtest.h>

#include "engine/io/Application.h"

namespace {

class GameName : public ::testing::Environment {
public:
    void SetUp() override { engine::Application::SetName("lexiweave"); }
};

[[maybe_unused]] const ::testing::Environment* const kGameName = ::testing::AddGlobalTestEnvironment(new GameName);

}  // namespace
