#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/Analytics.h"
#include "engine/DesktopActivity.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/NativeCallbacks.h"

using engine::DesktopActivity;
using engine::JavaBridge;
using engine::MainThread;
using engine::NativeCallbacks;

namespace {

const std::string activity = JavaBridge::kAppActivity;

// The desktop activity installed, the game's four callbacks recording what
// arrives and on which thread, and a writable folder of the test's own.
class EngineJavaSide : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainThread::clear();
        JavaBridge::unregisterAll();
        DesktopActivity::install();
        DesktopActivity::setBillingOutcome(DesktopActivity::BillingOutcome::Success);
        DesktopActivity::setReplyDelayFrames(3);
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        NativeCallbacks::setOpenSound([this] { record("openSound"); });
        NativeCallbacks::setCloseSound([this] { record("closeSound"); });
        NativeCallbacks::setBuyOver([this](int payType) { record("buyOver " + std::to_string(payType)); });
        NativeCallbacks::setFinishVideo([this] { record("finishVideo"); });
    }
    void TearDown() override
    {
        MainThread::clear();
        NativeCallbacks::clear();
        JavaBridge::unregisterAll();
        DesktopActivity::setReplyDelayFrames(30);
        engine::FileUtils::getInstance()->setWritablePath(savedWritable);
    }

    void record(const std::string& call)
    {
        calls.push_back(call);
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << call << " arrived off the main thread";
    }

    // The frame numbers (from 1) in which calls arrived, one entry per frame run.
    std::vector<std::vector<std::string>> runFrames(int count)
    {
        std::vector<std::vector<std::string>> frames;
        for (int frame = 0; frame < count; ++frame) {
            calls.clear();
            MainThread::runPending();
            frames.push_back(calls);
        }
        calls.clear();
        return frames;
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    const std::string savedWritable = engine::FileUtils::getInstance()->getWritablePath();
    const TempFolder writable;
    std::vector<std::string> calls;
};

}  // namespace

TEST(EngineJavaBridge, AMethodIsFoundOnlyUnderItsClassNameAndSignature)
{
    JavaBridge::unregisterAll();
    std::vector<int> billed;
    JavaBridge::registerIntMethod(activity, "doBilling", [&](int payType) { billed.push_back(payType); });
    JavaBridge::registerVoidMethod(activity, "initUnitVideo", [] {});
    JavaBridge::registerStringMethod(activity, "getDeviceId", [] { return std::string("device-1"); });

    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 6));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(activity, "doBilling", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("org/other/Activity", "doBilling", "(I)V", 7));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(activity, "kestrumPause", "()V"));
    EXPECT_EQ(billed, std::vector<int>{6});

    EXPECT_TRUE(JavaBridge::hasStaticMethod(activity, "initUnitVideo", "()V"));
    EXPECT_FALSE(JavaBridge::hasStaticMethod(activity, "initUnitVideo", "(I)V"));

    std::string id = "untouched";
    EXPECT_FALSE(JavaBridge::callStaticStringMethod(activity, "getDeviceId", "()V", id));
    EXPECT_EQ(id, "untouched");
    EXPECT_TRUE(JavaBridge::callStaticStringMethod(activity, "getDeviceId", "()Ljava/lang/String;", id));
    EXPECT_EQ(id, "device-1");

    JavaBridge::unregisterMethod(activity, "getDeviceId", "()Ljava/lang/String;");
    EXPECT_FALSE(JavaBridge::hasStaticMethod(activity, "getDeviceId", "()Ljava/lang/String;"));
    JavaBridge::unregisterAll();
}

TEST_F(EngineJavaSide, ABillingFinishesThroughBuyOverOnTheMainThreadAFewFramesLater)
{
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 5));
    EXPECT_TRUE(calls.empty()) << "buyOver arrived inside doBilling";

    EXPECT_EQ(runFrames(4), (std::vector<std::vector<std::string>>{{}, {}, {"buyOver 5"}, {}}));
}

TEST_F(EngineJavaSide, TwoBillingsInOneFrameFinishInOrder)
{
    JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 4);
    JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 7);

    EXPECT_EQ(runFrames(3).back(), (std::vector<std::string>{"buyOver 4", "buyOver 7"}));
}

TEST_F(EngineJavaSide, ACancelledOrEndlessBillingNeverCallsBack)
{
    const struct {
        DesktopActivity::BillingOutcome outcome;
        std::string logLine;
    } cases[] = {
        {DesktopActivity::BillingOutcome::Cancel, "AppActivity.doBilling(6): cancelled by the player"},
        {DesktopActivity::BillingOutcome::Never, "AppActivity.doBilling(6): the billing never finishes"},
    };
    for (const auto& billing : cases) {
        DesktopActivity::setBillingOutcome(billing.outcome);
        engine::LogCapture log;
        JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 6);
        for (const auto& frame : runFrames(10)) {
            EXPECT_TRUE(frame.empty()) << billing.logLine;
        }
        EXPECT_TRUE(log.contains(billing.logLine)) << log.text();
        EXPECT_EQ(MainThread::pendingCount(), 0u);
    }
}

TEST_F(EngineJavaSide, ARewardedVideoFinishesAFewFramesLater)
{
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod(activity, "initUnitVideo", "()V"));
    EXPECT_EQ(runFrames(3).back(), std::vector<std::string>{"finishVideo"});
}

TEST_F(EngineJavaSide, TheDeviceIdIsStableAndKeptInTheWritableFolder)
{
    std::string first;
    std::string second;
    ASSERT_TRUE(JavaBridge::callStaticStringMethod(activity, "getDeviceId", "()Ljava/lang/String;", first));
    ASSERT_TRUE(JavaBridge::callStaticStringMethod(activity, "getDeviceId", "()Ljava/lang/String;", second));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(writable.read("desktop_device_id"), first);

    // Another machine (another writable folder) gets an id of its own.
    const TempFolder otherMachine;
    engine::FileUtils::getInstance()->setWritablePath(otherMachine.path());
    std::string other;
    JavaBridge::callStaticStringMethod(activity, "getDeviceId", "()Ljava/lang/String;", other);
    EXPECT_NE(other, first);
}

TEST_F(EngineJavaSide, TheStatisticsMethodsLogTheirCall)
{
    const struct {
        std::string method;
        bool takesInt;
        std::string logLine;
    } cases[] = {
        {"statisticsGold", false, "AppActivity.statisticsGold()"},
        {"statisticsStartGame", false, "AppActivity.statisticsStartGame()"},
        {"statisticsEnterGame", true, "AppActivity.statisticsEnterGame(12)"},
        {"statisticsSignIn", true, "AppActivity.statisticsSignIn(12)"},
    };
    for (const auto& statistics : cases) {
        engine::LogCapture log;
        const bool found = statistics.takesInt
                               ? JavaBridge::callStaticVoidMethod(activity, statistics.method, "(I)V", 12)
                               : JavaBridge::callStaticVoidMethod(activity, statistics.method, "()V");
        EXPECT_TRUE(found) << statistics.method;
        EXPECT_EQ(log.text(), statistics.logLine + "\n");
    }
}

TEST_F(EngineJavaSide, ATestCanReplaceAnyMethodOfTheActivity)
{
    std::vector<int> billed;
    JavaBridge::registerIntMethod(activity, "doBilling", [&](int payType) { billed.push_back(payType); });

    JavaBridge::callStaticVoidMethod(activity, "doBilling", "(I)V", 13);
    EXPECT_EQ(billed, std::vector<int>{13});
    for (const auto& frame : runFrames(5)) {
        EXPECT_TRUE(frame.empty());
    }
}

TEST_F(EngineJavaSide, ACallbackWithNothingRegisteredIsALogLine)
{
    NativeCallbacks::clear();
    engine::LogCapture log;
    NativeCallbacks::openSound();
    NativeCallbacks::closeSound();
    NativeCallbacks::buyOver(4);
    NativeCallbacks::finishVideo();
    EXPECT_EQ(log.text(),
              "native callback openSound: nothing registered\n"
              "native callback closeSound: nothing registered\n"
              "native callback buyOver(4): nothing registered\n"
              "native callback finishVideo: nothing registered\n");
}

TEST_F(EngineJavaSide, TheSoundCallbacksRunWhatTheGameRegistered)
{
    NativeCallbacks::openSound();
    NativeCallbacks::closeSound();
    EXPECT_EQ(calls, (std::vector<std::string>{"openSound", "closeSound"}));
}

TEST(EngineAnalytics, ReceivesTheJavaVmAndLogsEachPaymentReport)
{
    engine::LogCapture log;
    engine::Analytics::start(JavaBridge::getJavaVM());
    engine::Analytics::reportAnalyticsPayment("002", "", 6, "CNY", "支付宝");

    EXPECT_TRUE(engine::Analytics::isStarted());
    EXPECT_EQ(log.text(),
              "analytics: started with the Java VM (desktop stand-in)\n"
              "analytics: payment order \"002\" product \"\" amount 6.00 CNY by 支付宝\n");
}
