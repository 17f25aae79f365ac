/*
 * Adds the "services" command, which either waits for an online service to reach a state or opens
 * one of its screens. Its check admits a few fixed word patterns, and the action relies on that
 * when it picks a branch and indexes the arguments. Waiting polls ServicesCondition between frames
 * until it holds or the deadline passes.
 */
#include "automation/ServicesCommand.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "automation/ScriptCommands.h"
#include "automation/ScriptHost.h"
#include "framework/services/ALManager.h"
#include "framework/services/PushNotification.h"
#include "framework/services/ServicesInit.h"
#include "platform/gameservices/GameServicesClient.h"

namespace Lexiweave {

namespace {

// A word other than "ready" and "signed-in" is taken as "message"; the command's check keeps other
// words out. A missing instance counts as not there yet, so the wait goes on.
bool ServicesCondition(const std::string& what) {
    if (what == "ready") {
        ServicesInit* init = ServicesInit::Instace();
        return init != nullptr && init->CurrentState() == ServicesInit::State::Ready;
    }
    if (what == "signed-in") return platform::GameServicesClient::Default().IsSignedIn();
    PushNotification* push = PushNotification::Instance();
    return push != nullptr && push->MessagesReceived() > 0;
}

}  // namespace

void RegisterServicesCommand(ScriptCommands& commands) {
    ScriptCommand command;
    command.usage = "services await ready|signed-in|message SECONDS | services show achievements|leaderboard";
    command.check = [](const ScriptArgs& args) -> std::string {
        if (args.size() == 3 && args[0] == "await") {
            double seconds = 0;
            if (args[1] != "ready" && args[1] != "signed-in" && args[1] != "message") {
                return "waits for ready, signed-in or message, not '" + args[1] + "'";
            }
            // Zero is refused here because SecondsProblem accepts it by default; that call then
            // adds the upper limit of a day.
            if (!ScriptCommands::ParseNumber(args[2], seconds) || seconds <= 0)
                return "SECONDS must be a positive number";
            return ScriptCommands::SecondsProblem(args[2]);
        }
        if (args.size() == 2 && args[0] == "show" && (args[1] == "achievements" || args[1] == "leaderboard")) return "";
        return "expected 'await ready|signed-in|message SECONDS' or 'show achievements|leaderboard'";
    };
    command.run = [](ScriptHost& host, const ScriptArgs& args) {
        if (args[0] == "show") {
            ALManager* al = ALManager::Instance();
            const bool shown = al && (args[1] == "achievements" ? al->ShowAchievements() : al->ShowLeaderboard());
            if (!shown) throw std::runtime_error("the game services cannot show the " + args[1] + " (not signed in?)");
            host.Frames(1);
            return;
        }
        double seconds = 0;
        ScriptCommands::ParseNumber(args[2], seconds);
        // A steady clock keeps the deadline unaffected when the system time is changed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Background services answer in real time; frames keep the main-thread queue draining.
        while (!ServicesCondition(args[1])) {
            // The condition is tested before the deadline, so a state already reached succeeds
            // without running a frame.
            if (std::chrono::steady_clock::now() > end) {
                throw std::runtime_error("the services did not reach '" + args[1] + "' within " + args[2] + " s");
            }
            host.Frames(1);
            // The pause keeps quick frames from spinning the processor while an answer is under
            // way.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    commands.Register("services", std::move(command));
}

}  // namespace Lexiweave
