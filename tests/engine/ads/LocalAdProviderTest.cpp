/*
 * Drives the local ad provider through load, show, countdown and close with hand-picked time
 * steps, and checks which handlers ran and in what order. Tests ask a placement to load or show,
 * then call Update on the provider, which advances its timers and delivers the reports. The
 * handlers append to a log owned by the test, so the order of reports can be compared as a plain
 * list. The last test exercises the event queue alone, with events posted on one thread and
 * delivered on another.
 */
#include "engine/ads/LocalAdProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdEventQueue.h"

namespace romp {
namespace {

using Format = AdPlacement::Format;

// A placement whose handlers write what happened into a shared log.
std::unique_ptr<AdPlacement> Logged(LocalAdProvider& provider, Format format, std::vector<std::string>& log) {
  auto ad = provider.CreatePlacement(format, "test/1");
  AdHandlers& h = ad->Handlers();
  // The handlers hold the log by reference, so it must outlive the placement. The tests declare
  // the log first, which makes it the later of the two to be destroyed.
  h.loaded = [&log] { log.push_back("loaded"); };
  h.failedToLoad = [&log](const std::string&) { log.push_back("failed"); };
  h.opened = [&log] { log.push_back("opened"); };
  h.closed = [&log] { log.push_back("closed"); };
  h.rewarded = [&log](const AdReward& r) { log.push_back("rewarded " + r.type); };
  return ad;
}

using Log = std::vector<std::string>;

TEST(LocalAdProvider, LoadsAfterItsDelayOrFailsWithoutFill) {
  struct Case {
    bool fill;
    Log expected;
    bool loaded;
  };
  const Case cases[] = {{true, {"loaded"}, true}, {false, {"failed"}, false}};
  for (const Case& c : cases) {
    LocalAdProvider provider;
    provider.loadDelay = 1.0f;
    provider.fill = c.fill;
    Log log;
    auto ad = Logged(provider, Format::Rewarded, log);
    ad->Load();
    // 0.75 and 0.25 are exact in binary, so their sum reaches the 1.0 delay exactly: nothing may
    // be reported at 0.75, and the result is due on the second call.
    provider.Update(0.75f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad->IsLoaded());
    provider.Update(0.25f);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(ad->IsLoaded(), c.loaded);
    provider.Update(5.0f);
    EXPECT_EQ(log, c.expected);  // one report per request
  }
}

TEST(LocalAdProvider, AShownAdIsACardThatReportsOnlyFromUpdate) {
  struct Case {
    const char* name;
    Format format;
    bool closedEarly;
    Log expected;
  };
  const Case cases[] = {
      {"rewarded, watched", Format::Rewarded, false, {"loaded", "opened", "rewarded reward", "closed"}},
      {"rewarded, closed early", Format::Rewarded, true, {"loaded", "opened", "closed"}},
      {"interstitial", Format::Interstitial, false, {"loaded", "opened", "closed"}},
  };
  for (const Case& c : cases) {
    LocalAdProvider provider;
    provider.loadDelay = 0.0f;
    provider.showDuration = 2.0f;
    Log log;
    auto ad = Logged(provider, c.format, log);
    ad->Load();
    // Even with no delay, the load completes in an Update and not inside Load.
    provider.Update(0.1f);
    ASSERT_TRUE(ad->IsLoaded()) << c.name;

    ad->Show();
    EXPECT_EQ(log, Log{"loaded"}) << c.name;  // nothing inside Show
    ASSERT_TRUE(provider.ShowingCard()) << c.name;
    EXPECT_EQ(provider.ShowingCard()->format, c.format);
    EXPECT_FALSE(ad->IsLoaded());  // used up
    provider.Update(0.5f);
    EXPECT_FLOAT_EQ(provider.ShowingCard()->secondsLeft, 1.5f);
    if (c.closedEarly) {
      // Closing takes the card down at once. The Update after it gives the provider the chance to
      // deliver what is still waiting, and no reward may be among it because the countdown had 1.5
      // left.
      provider.CloseCard();
      EXPECT_FALSE(provider.ShowingCard());
      provider.Update(0.1f);
    } else {
      // 0.5 + 1.0 leaves 0.5 of the 2.0 countdown, so the card must still be up; the next 0.5 ends
      // it exactly.
      provider.Update(1.0f);
      EXPECT_TRUE(provider.ShowingCard()) << c.name;
      provider.Update(0.5f);
    }
    EXPECT_FALSE(provider.ShowingCard()) << c.name;
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_FALSE(ad->IsLoaded());
  }
}

TEST(LocalAdProvider, AHeldCardPaysAtTheEndOfItsCountdownAndClosesOnlyWhenTold) {
  for (Format format : {Format::Rewarded, Format::Interstitial}) {
    const bool rewarded = format == Format::Rewarded;
    LocalAdProvider provider;
    provider.loadDelay = 0.0f;
    provider.showDuration = 1.0f;
    // With this set, reaching zero marks the card finished and leaves it up until CloseCard,
    // unlike the previous test where the countdown itself closed it.
    provider.holdAfterCountdown = true;
    Log log;
    auto ad = Logged(provider, format, log);
    ad->Load();
    provider.Update(0.1f);
    ad->Show();
    provider.Update(0.6f);
    EXPECT_FALSE(provider.ShowingCard()->finished);
    EXPECT_FLOAT_EQ(provider.ShowingCard()->duration, 1.0f);
    // The two steps make 1.2 against a duration of 1.0; secondsLeft has to stop at 0 and not run
    // on to -0.2.
    provider.Update(0.6f);
    ASSERT_TRUE(provider.ShowingCard());
    EXPECT_TRUE(provider.ShowingCard()->finished);
    EXPECT_EQ(provider.ShowingCard()->secondsLeft, 0.0f);
    for (int i = 0; i < 10; ++i) provider.Update(1.0f);  // it stays up, and pays once
    ASSERT_TRUE(provider.ShowingCard());
    // An interstitial goes through the same countdown but earns nothing, so its log stays at two
    // entries.
    const Log paid = rewarded ? Log{"loaded", "opened", "rewarded reward"} : Log{"loaded", "opened"};
    EXPECT_EQ(log, paid);
    provider.CloseCard();
    provider.Update(0.1f);
    EXPECT_FALSE(provider.ShowingCard());
    EXPECT_EQ(log.back(), "closed");
    EXPECT_EQ(std::count(log.begin(), log.end(), "rewarded reward"), rewarded ? 1 : 0);
    // Once closed, the placement loads again.
    ad->Load();
    provider.Update(0.1f);
    EXPECT_TRUE(ad->IsLoaded());
  }
}

TEST(LocalAdProvider, ShowDoesNothingWithoutALoadedAdOrWhileAnotherCardIsUp) {
  LocalAdProvider provider;
  provider.loadDelay = 0.0f;
  Log firstLog, secondLog;
  auto first = Logged(provider, Format::Interstitial, firstLog);
  auto second = Logged(provider, Format::Rewarded, secondLog);
  // A refused Show is not remembered either: the Update that follows must not bring up a card or
  // report anything.
  second->Show();  // not loaded yet
  provider.Update(0.1f);
  EXPECT_FALSE(provider.ShowingCard());
  EXPECT_TRUE(secondLog.empty());

  first->Load();
  second->Load();
  provider.Update(0.1f);
  first->Show();
  second->Show();
  provider.Update(0.1f);
  EXPECT_EQ(provider.ShowingCard()->unitId, "test/1");
  // Both placements have the unit id "test/1", so the format is what tells whose card is up.
  EXPECT_EQ(provider.ShowingCard()->format, Format::Interstitial);
  EXPECT_EQ(secondLog, Log{"loaded"});
  // The refused Show must not use up the second ad, which stays ready for a later try.
  EXPECT_TRUE(second->IsLoaded());
}

TEST(LocalAdProvider, EventsOfADestroyedPlacementAreDropped) {
  LocalAdProvider provider;
  provider.loadDelay = 0.0f;
  provider.showDuration = 0.0f;
  Log log;
  auto ad = Logged(provider, Format::Rewarded, log);
  ad->Load();
  provider.Update(0.1f);
  ad->Show();  // Opened is queued
  // The placement goes away between Show and the Update that would have delivered its events. The
  // provider has to drop those events, along with the card, without calling handlers that no
  // longer exist.
  ad.reset();
  provider.Update(0.1f);
  EXPECT_EQ(log, Log{"loaded"});
  EXPECT_FALSE(provider.ShowingCard());
}

TEST(LocalAdProvider, AHandlerMayReplaceItsOwnPlacement) {
  LocalAdProvider provider;
  provider.loadDelay = 0.0f;
  provider.showDuration = 0.0f;
  // Declared after the provider, so the last placement is destroyed while its provider still
  // exists.
  std::unique_ptr<AdPlacement> current;
  int closes = 0;
  std::function<void()> renew = [&] {
    ++closes;
    // This assignment destroys the placement whose closed handler is running at that moment, so
    // the provider must not rely on the old placement once the handler returns.
    current = provider.CreatePlacement(Format::Interstitial, "test/2");
    current->Handlers().closed = renew;
    current->Load();
  };
  current = provider.CreatePlacement(Format::Interstitial, "test/2");
  current->Handlers().closed = renew;
  current->Load();
  // In each round the first Update completes the load, Show puts up a card of zero duration, and
  // the second Update closes it and runs renew, which requests the load for the next round. Three
  // rounds therefore give three closes.
  for (int round = 0; round < 3; ++round) {
    provider.Update(0.1f);
    ASSERT_TRUE(current->IsLoaded());
    current->Show();
    provider.Update(0.1f);
  }
  EXPECT_EQ(closes, 3);
}

TEST(AdEventQueue, EventsPostedOnOtherThreadsRunWhereTheyAreDelivered) {
  AdEventQueue queue;
  std::vector<std::thread::id> ranOn;
  std::vector<int> order;
  std::thread sdk([&] {
    for (int i = 0; i < 3; ++i) {
      // i is captured by value because the event runs after the loop, and the posting thread, have
      // ended.
      queue.Post([&, i] {
        ranOn.push_back(std::this_thread::get_id());
        order.push_back(i);
        if (i == 0) queue.Post([&] { order.push_back(99); });  // waits for the next delivery
      });
    }
  });
  // Joining first means all three events are in the queue before the delivery, so the counts below
  // do not depend on timing.
  sdk.join();
  EXPECT_TRUE(order.empty());
  // The event posted from inside event 0 is left out of this batch, so the count is 3 and not 4.
  // This keeps an event that posts again from holding a delivery open for ever.
  EXPECT_EQ(queue.Deliver(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.Pending(), 1u);
  queue.Deliver();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
}

}  // namespace
}  // namespace romp
