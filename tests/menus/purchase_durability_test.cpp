// A purchase killed at a random moment: the car and its payment are on disk together or not at
// all, never a car without its payment. The buyer runs in a child process and buys the same car
// over and over, each time from a fresh balance; the parent kills it and reopens the save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "engine/preferences/preference_store.h"
#include "game/menus/GarageKeys.h"
#include "game/state/StaticDataHandler.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStart = 1000, kPrice = 600;

[[noreturn]] void buyForEver(const std::string& db) {
  vt::test::ScopedLog quiet;
  vt::PreferenceStore store;
  if (!store.open(db)) _exit(3);
  for (;;) {
    store.setInts({{GarageKeys::unlockedKey(2), 0}, {ProgressKeys::kTotalCash, kStart}});
    if (!GarageKeys::buy(store, 2, kPrice)) _exit(4);
  }
}

TEST(PurchaseDurability, AKilledPurchaseNeverLeavesACarWithoutItsPayment) {
  const fs::path dir = fs::temp_directory_path() / ("vt-purchase-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string db = (dir / "prefs.db").string();
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<int> delayUs(2000, 40000);
  int bought = 0, notBought = 0;
  for (int k = 0; k < 30; ++k) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) buyForEver(db);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped by itself with " << WEXITSTATUS(status);
    vt::test::ScopedLog quiet;
    vt::PreferenceStore store;
    ASSERT_TRUE(store.open(db));
    const int owned = store.getInt(GarageKeys::unlockedKey(2), 0);
    const int cash = store.getInt(ProgressKeys::kTotalCash, 0);
    if (!store.hasKey(ProgressKeys::kTotalCash)) continue;  // killed before the first balance
    EXPECT_EQ(cash, owned ? kStart - kPrice : kStart) << "kill " << k << ": car owned " << owned;
    (owned ? bought : notBought)++;
  }
  EXPECT_GT(bought + notBought, 0) << "no kill landed while the buyer ran";
  fs::remove_all(dir);
}

}  // namespace
