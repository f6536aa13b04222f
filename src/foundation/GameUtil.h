#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/PayType.h"
#include "foundation/ShopNewItemType.h"

class GlobalMessageDelegate;
class GlobalSchedule;

namespace engine {
class Node;
}

// Small shared statics of the game.
class GameUtil {
public:
    GameUtil() = delete;

    // The longest text a save value may hold; longer texts are refused, so
    // whatever is stored can be read back whole.
    static constexpr std::size_t kMaxSaveValueLength = 4096;

    // The save-value blob of a text: zlib stream, then AES-128 ECB with
    // PKCS#7 under saveDataKey, raw bytes. The same text always gives the
    // same blob, which is what lets the save find rows by their encoded key.
    // "" with a log line when the text is too long or cannot be compressed.
    static std::string encode(const std::string& text);
    // The text of a blob; "" with a log line when the blob is damaged or
    // was written under another key.
    static std::string decode(const std::string& blob);

    // The strings of the "fileName" array of an image-list file, in order;
    // empty when the file is missing, unreadable or has no such array.
    static std::vector<std::string> getFilesNameList(const std::string& path);

    // The schedule that delivers purchase results, made by the application
    // at launch; null before that and after shutdown.
    static inline GlobalSchedule* globalSchedule = nullptr;

    // Calls into the app's Java activity. A method the activity lacks is
    // skipped without a word.
    // Shows a rewarded video; its end comes back through finishVideo.
    static void playVideo();
    // Makes `delegate` the receiver of purchase results, then asks for the bill.
    static void buyItem(GlobalMessageDelegate* delegate, PayType payType);
    static void statisticsGold();
    static void statisticsStartGame();
    static void statisticsEnterGame(int level);
    static void statisticsSignIn(int day);
    // Asks the activity for the device id when none is stored, and stores it.
    static void setDeviceId();
    // The activity's device id; "" when it lacks the method.
    static std::string getDeviceIdOfActivity();
    // Bridge operations of the activity that no screen uses yet.
    static void kestrumPause();
    // Makes `delegate` the receiver of purchase results, then asks the
    // activity to finish an open order.
    static void finishOrder(GlobalMessageDelegate* delegate);

    // The gold price of an item when the server's price list has none.
    static int getItemPrice(ShopNewItemType type);
    // The pop-in of dialogs: from scale 0.1 past full size and back in 0.4 s,
    // then the callback.
    static void runLayerScaleAction(engine::Node* node, const std::function<void()>& callback);
    // The wall clock in milliseconds since 1970, in whole seconds: the
    // engine's clock is the game's one clock, which tests and the host pin.
    static std::int64_t getNowTimeOfDay();
};
