#pragma once

// A fixture for the account suites: a fresh database and settings store, the local account
// service on an ephemeral loopback port with a few accounts, the client pointed at it, and a
// scheduler the test pumps by hand. Waiting for the network is a bounded wait on posted work.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"
#include "global/account/GlobalAccount.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "tools/account_server/AccountServer.h"
#include "utilities/account/AccountApiClient.h"

namespace Lumivane::GlobalManager::Testing {

inline constexpr const char* kPassword = "correct horse 7";

class AccountTest : public TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSettingsStore::ResetInstanceForTesting();
        OpenDatabase();
        server_.AddUser({"alice", kPassword, "active"});
        server_.AddUser({"carol", kPassword, "disabled"});
        port_ = server_.Start(0);
        Utilities::Account::AccountApiClient::SetBaseUrl(ServerUrl());
    }
    void TearDown() override {
        GlobalAccount::ResetStatics();
        GlobalAccount::SetClockForTesting(nullptr);
        GlobalAccount::SetWatchdogMaxWait(std::chrono::minutes(1));
        Utilities::Account::AccountApiClient::SetBaseUrl("");
        Utilities::Account::AccountApiClient::SetTimeoutForTesting(
            Utilities::Account::AccountApiClient::kTimeout);
        server_.Stop();
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Runs Update until the condition holds, waiting up to 50 ms at a time for the web worker.
    template <typename Condition>
    bool PumpUntil(Condition condition) {
        for (int i = 0; i < 400 && !condition(); ++i) {
            scheduler_.WaitForPostedWorkForTesting(std::chrono::milliseconds(50));
            scheduler_.Run(Engine::PlayerLoopTiming::Update);
        }
        return condition();
    }

    template <typename T>
    T Await(Engine::Task<T>& task) {
        PumpUntil([&] { return task.IsCompleted(); });
        return task.ResultForTesting();
    }

    Engine::MainThreadScheduler scheduler_;
    Tools::AccountServer server_{Tools::AccountServer::Options{std::chrono::seconds(3600), true}};
    int port_ = 0;
};

}  // namespace Lumivane::GlobalManager::Testing
