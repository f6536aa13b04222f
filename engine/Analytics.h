#pragma once

#include <string>

#include "engine/JavaBridge.h"

namespace engine {

// The stand-in of the analytics SDK: it is handed the Java VM at start and
// receives the shop's payment reports. It keeps nothing and sends nothing;
// each report is a log line.
class Analytics {
public:
    static void start(JavaVM* javaVm);
    static bool isStarted();
    // Amount in yuan; currency "CNY"; the payment kind as the shop names it.
    static void reportAnalyticsPayment(const std::string& orderId, const std::string& productText, double amount,
                                       const std::string& currency, const std::string& paymentKind);
};

}  // namespace engine
