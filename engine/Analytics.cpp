/*
 * Logs payment reports and holds the Java VM pointer given at start. That pointer is also the
 * started flag, so starting with null leaves isStarted false.
 */
#include "engine/Analytics.h"

#include "engine/Log.h"

namespace engine {

namespace {

JavaVM*& startedWith()
{
    static JavaVM* javaVm = nullptr;
    return javaVm;
}

}  // namespace

void Analytics::start(JavaVM* javaVm)
{
    startedWith() = javaVm;
    log("analytics: started with the Java VM (%s)", javaVm ? javaVm->description.c_str() : "none");
}

bool Analytics::isStarted()
{
    return startedWith() != nullptr;
}

void Analytics::reportAnalyticsPayment(const std::string& orderId, const std::string& productText, double amount,
                                       const std::string& currency, const std::string& paymentKind)
{
    // An early report only adds this warning; the payment line below is still written.
    if (!isStarted()) {
        log("analytics: a payment was reported before the SDK started");
    }
    log("analytics: payment order \"%s\" product \"%s\" amount %.2f %s by %s", orderId.c_str(), productText.c_str(),
        amount, currency.c_str(), paymentKind.c_str());
}

}  // namespace engine
