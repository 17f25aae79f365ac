/*
 * Forks a child that takes the data folder lock and holds it. The parent is refused meanwhile and
 * succeeds once the child has exited. Two pipes keep the order: locked carries the child's answer,
 * release tells it to leave.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "engine/io/Application.h"

using namespace engine;

TEST(ApplicationTest, OnlyOneProcessAtATimeTakesTheDataFolder) {
    TempDir dir;
    Application::SetPersistentDataPath(dir.path.string());
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::string error;
        const char ok = Application::LockPersistentDataPath(error) ? 'y' : 'n';
        (void)!write(locked[1], &ok, 1);
        char c;
        (void)!read(release[0], &c, 1);
        // _exit skips the test runner's cleanup in the forked copy; the lock goes with the
        // process.
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    std::string error;
    EXPECT_FALSE(Application::LockPersistentDataPath(error));
    EXPECT_NE(error.find("another copy of the game is already running"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.path.string()), std::string::npos) << error;

    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child must be gone before the next try.
    waitpid(first, &status, 0);
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << "taking the folder again in the same process is fine";
    for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
}
