/*
 * Feeds encoded reply bodies to the parsers of HttpGameData and to its confirmation queue, then
 * reads the outcome back from the save, the heart system, the log or the queue's stored records.
 * Usable replies are written as JSON text and pass through parsed() and serverBody(). Bodies that
 * cannot be used come from unusableBodies(), to which several tests add replies that are sound
 * JSON of the wrong shape. Tests that call restartServices() before reading check that a value was
 * stored, not just held in memory.
 */
#include "FoundationWorld.h"

#include <random>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "engine/HttpResponse.h"

namespace {

using ReplyParsers = FoundationWorld;

// Gives serverBody() a JSON value to write and encode. Text that must reach a parser exactly as it
// stands, such as broken JSON, is handed to serverBody() as a std::string instead.
Json::Value parsed(const std::string& text)
{
    Json::Value value;
    GameJson::parse(text, value);
    return value;
}

// Bodies that no parser may act on.
std::vector<std::pair<const char*, std::vector<char>>> unusableBodies()
{
    // The cases fail at successive steps of reading a reply: no bytes at all, text that is not
    // hexadecimal, good hexadecimal under a key other than the server's, decoded text that is not
    // JSON, and sound JSON whose top is a list or a number where an object is needed.
    const std::string notHex = "this is not hex";
    return {
        {"empty", {}},
        {"not hex", std::vector<char>(notHex.begin(), notHex.end())},
        {"under another key", [] {
             const std::string hex = OpenSslOracle::encode("{\"check_num\":2}", "fedcba9876543210");
             return std::vector<char>(hex.begin(), hex.end());
         }()},
        {"not JSON", serverBody(std::string("{\"check_num\":"))},
        {"a JSON list", serverBody(std::string("[1,2,3]"))},
        {"a JSON number", serverBody(std::string("12"))},
        // Deeper than the JSON reader's stack limit of 1000, which it refuses by throwing.
        {"nested past the reader's limit",
         serverBody("{\"check_num\":" + std::string(1001, '[') + std::string(1001, ']') + "}")},
    };
}

// Local stocks a reply may replace, stored: gold 50, bombs 4, colour balls 5.
void storeLocalStocks()
{
    // Gold is set and also written under its own key; bombs and colour balls have no such write
    // here, so savePropInfo() must come after their setters. Tests that use these stocks expect
    // 50, 4 and 5 again after a restart when a reply was refused.
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(50);
    save->setvalue(50, "CurrentGold");
    save->setCurrentBoom(4);
    save->setCurrentColor(5);
    save->savePropInfo();
}

// Needs seven marks, since indexes 0 to 6 are read. Unsigned days are cleared explicitly, so the
// week is exactly the one given, whatever was there before. The day counts from 0, as the save
// does, not from 1 as the server's check_num does.
void markSignin(const std::vector<bool>& marks, int day)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setSigninDay(day);
    for (int index = 0; index < 7; ++index) {
        if (marks[static_cast<std::size_t>(index)]) {
            save->setHasSignin(index);
        } else {
            save->setNotSignin(index);
        }
    }
}

// Returns the whole week in day order, so one comparison against the marks given to markSignin()
// covers all seven days.
std::vector<bool> signinMarks()
{
    std::vector<bool> marks;
    for (int day = 0; day < 7; ++day) {
        marks.push_back(CounterUtility::getInstance()->getHasSignin(day));
    }
    return marks;
}

}  // namespace

TEST_F(ReplyParsers, CheckList_StoresTheDayAndTheSevenMarks)
{
    const std::vector<char> body =
        serverBody(parsed(R"({"check_num":3,"check_list":[true,true,false,false,false,false,true]})"));
    HttpGameData::parseCheckListData(&body);
    restartServices();
    // The server counts days from 1 and the save from 0, so check_num 3 is stored as day 2.
    EXPECT_EQ(CounterUtility::getInstance()->getSigninDay(), 2);
    EXPECT_EQ(signinMarks(), (std::vector<bool>{true, true, false, false, false, false, true}));
}

TEST_F(ReplyParsers, CheckList_AReplyItCannotUseKeepsTheMarks)
{
    // The starting state differs from what a half-applied reply would leave: check_num 3 would
    // move the day from 4 to 2, and an empty list would clear the two signed days. A reply must
    // therefore be checked in full before the day or a mark is touched. Days run from 1 to 7, so 0
    // and 8 are the nearest ones refused.
    const std::vector<bool> marks = {true, false, true, false, false, false, false};
    markSignin(marks, 4);
    auto cases = unusableBodies();
    cases.emplace_back("no list", serverBody(parsed(R"({"check_num":3})")));
    cases.emplace_back("no day", serverBody(parsed(R"({"check_list":[false,false,false,false,false,false,false]})")));
    cases.emplace_back("day 0", serverBody(parsed(R"({"check_num":0,"check_list":[]})")));
    cases.emplace_back("day 8", serverBody(parsed(R"({"check_num":8,"check_list":[]})")));
    cases.emplace_back("day as text", serverBody(parsed(R"({"check_num":"3","check_list":[]})")));
    cases.emplace_back("list as text", serverBody(parsed(R"({"check_num":3,"check_list":"all"})")));
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        HttpGameData::parseCheckListData(&body);
        EXPECT_EQ(CounterUtility::getInstance()->getSigninDay(), 4);
        EXPECT_EQ(signinMarks(), marks);
    }
    HttpGameData::parseCheckListData(nullptr);
    EXPECT_EQ(signinMarks(), marks);
}

TEST_F(ReplyParsers, CheckList_MarksMissingFromAShortListAreNotSigned)
{
    // All seven days start signed, so each false at the end was written by the parser. Only a JSON
    // true signs a day: the 1 and the "yes" do not, though parseCommonBoolData() takes a 1 as
    // true. The four entries the list lacks count as not signed.
    markSignin({true, true, true, true, true, true, true}, 0);
    const std::vector<char> body = serverBody(parsed(R"({"check_num":1,"check_list":[true,1,"yes"]})"));
    HttpGameData::parseCheckListData(&body);
    EXPECT_EQ(signinMarks(), (std::vector<bool>{true, false, false, false, false, false, false}));
}

// The save's own check at start sees the day stored by the last launch; on a
// new day that is yesterday, signed, so the offer must follow the server's today.
TEST_F(ReplyParsers, CheckList_TheSigninOfferFollowsTheServersToday)
{
    const std::vector<bool> yesterdaySigned = {true, false, false, false, false, false, false};
    struct Case {
        const char* name;
        const char* reply;
        bool wasOffered;
        bool isOffered;
    };
    // The offer depends on the mark at check_num - 1. With check_num 2 that is index 1: false in
    // the first reply, so the sign-in is offered, and true in the second, so it is not. The new
    // cycle looks at index 0 of a cleared week. Day 9 is refused, and the flag stays as it was.
    const Case cases[] = {
        {"a new day, not signed", R"({"check_num":2,"check_list":[true,false,false,false,false,false,false]})", false,
         true},
        {"today signed already", R"({"check_num":2,"check_list":[true,true,false,false,false,false,false]})", true,
         false},
        {"a new cycle", R"({"check_num":1,"check_list":[false,false,false,false,false,false,false]})", false, true},
        {"a reply it cannot use", R"({"check_num":9,"check_list":[]})", false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A usable reply replaces the marks, so each case stores yesterday's state again and
        // restarts, which makes the save repeat its own check at start.
        markSignin(yesterdaySigned, 0);
        restartServices();
        CounterUtility* save = CounterUtility::getInstance();
        ASSERT_FALSE(save->showSignin) << "the stored day is signed";
        // In the first three cases the flag starts as the opposite of what is expected, so a
        // parser that left it alone would fail them.
        save->showSignin = test.wasOffered;
        const std::vector<char> body = serverBody(parsed(test.reply));
        HttpGameData::parseCheckListData(&body);
        EXPECT_EQ(save->showSignin, test.isOffered);
    }
}

TEST_F(ReplyParsers, DataResponse_TheServersStateReplacesTheLocalOne)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentBoom(4);
    save->savePropInfo();
    const std::vector<char> body = serverBody(parsed(
        R"({"data_status":false,"last_data":{"coins":1234,"heart":7,"bomb":2,"color_ball":3,"path_sign":4}})"));
    HttpGameData::parseDataResponseData(&body);
    // Hearts are read from the running heart system before the restart and from the save after it,
    // so the reply must reach both.
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 7);
    restartServices();
    // The save is fetched anew, because the pointer taken above dates from before the restart.
    save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 1234);
    EXPECT_EQ(save->getCurrentHeart(), 7);
    // One number from the server fills two stored values: bomb 2 goes to both CurrentBoom and
    // GameBoom, and color_ball and path_sign are doubled in the same way. Setting only one of a
    // pair would leave the two counts apart.
    EXPECT_EQ(save->getValueOf("CurrentBoom"), 2);
    EXPECT_EQ(save->getValueOf("GameBoom"), 2);
    EXPECT_EQ(save->getValueOf("CurrentColor"), 3);
    EXPECT_EQ(save->getValueOf("GameColor"), 3);
    EXPECT_EQ(save->getValueOf("CurrentMock"), 4);
    EXPECT_EQ(save->getValueOf("GameMock"), 4);
}

TEST_F(ReplyParsers, DataResponse_OnlyMembersThatArePresentIntegersApply)
{
    storeLocalStocks();
    // Each member is judged by itself: the text, the fraction and the null are passed over, while
    // bomb 9 still applies. No data_status is given either, so this parser does not depend on one;
    // weighing the status is left to applyDataReply().
    const std::vector<char> body =
        serverBody(parsed(R"({"last_data":{"coins":"lots","heart":2.5,"bomb":9,"color_ball":null}})"));
    HttpGameData::parseDataResponseData(&body);
    restartServices();
    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 50);
    // No heart count is set in this test, so 15 is what the save holds by default.
    EXPECT_EQ(save->getCurrentHeart(), 15);
    EXPECT_EQ(save->getValueOf("CurrentBoom"), 9);
    EXPECT_EQ(save->getValueOf("GameBoom"), 9);
    EXPECT_EQ(save->getValueOf("CurrentColor"), 5);
}

TEST_F(ReplyParsers, DataResponse_CountsNoPlayerCanHaveAreRefusedAndLogged)
{
    storeLocalStocks();
    // The accepted range is 0 to 99999999, both ends included. Coins are one above it and are
    // refused, while path_sign sits on the upper end and is stored. A refused member keeps the
    // local count; it is neither clamped nor set to zero.
    const std::vector<char> body = serverBody(parsed(
        R"({"data_status":false,"last_data":{"coins":100000000,"heart":-5,"bomb":-1000,"color_ball":2147483647,)"
        R"("path_sign":99999999}})"));
    HttpGameData::parseDataResponseData(&body);
    EXPECT_TRUE(log_->contains("data.php: \"heart\" is -5, not a count of 0 to 99999999; refused")) << log_->text();
    EXPECT_TRUE(log_->contains("data.php: \"coins\" is 100000000, not a count")) << log_->text();
    EXPECT_TRUE(log_->contains("data.php: \"bomb\" is -1000, not a count")) << log_->text();
    restartServices();
    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 50);
    EXPECT_EQ(save->getCurrentHeart(), 15);
    EXPECT_EQ(save->getValueOf("CurrentBoom"), 4);
    EXPECT_EQ(save->getValueOf("CurrentColor"), 5);
    EXPECT_EQ(save->getValueOf("GameMock"), 99999999);
}

TEST_F(ReplyParsers, DataResponse_WithoutLastDataChangesNothing)
{
    CounterUtility::getInstance()->setCurrentGold(50);
    // Neither a null nor a list may pass for the last_data object, even when the list holds a
    // number that could be taken for coins.
    auto cases = unusableBodies();
    cases.emplace_back("last_data null", serverBody(parsed(R"({"data_status":false,"last_data":null})")));
    cases.emplace_back("last_data a list", serverBody(parsed(R"({"last_data":[1234]})")));
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        HttpGameData::parseDataResponseData(&body);
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 50);
    }
}

TEST_F(ReplyParsers, CommonBool_ReadsTheMemberAndIsFalseWithoutIt)
{
    // Numbers convert, so 1 is true and 0 is false, but text and lists do not, not even the text
    // "true". False is also the answer for a missing member, an unusable body and a null pointer,
    // so a caller cannot tell a refusal by the server from a reply that could not be read.
    const struct {
        const char* reply;
        bool expected;
    } cases[] = {
        {R"({"buy_status":true})", true},
        {R"({"buy_status":false})", false},
        {R"({"buy_status":1})", true},
        {R"({"buy_status":0})", false},
        {R"({"buy_status":"true"})", false},
        {R"({"buy_status":[true]})", false},
        {R"({"other":true})", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reply);
        const std::vector<char> body = serverBody(parsed(test.reply));
        EXPECT_EQ(HttpGameData::parseCommonBoolData(&body, "buy_status"), test.expected);
    }
    for (const auto& [name, body] : unusableBodies()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(HttpGameData::parseCommonBoolData(&body, "buy_status"));
    }
    EXPECT_FALSE(HttpGameData::parseCommonBoolData(nullptr, "buy_status"));
}

TEST_F(ReplyParsers, CommonInt_ReadsAnIntegerMemberAndIsZeroOtherwise)
{
    // Nothing is rounded, converted from text or cut to size: 2.5, "250" and 99999999999, which
    // does not fit a 32-bit int, all give 0. Negative numbers do pass, as -3 shows, so the limit
    // of 0 to 99999999 that guards last_data does not apply here.
    const struct {
        const char* reply;
        int expected;
    } cases[] = {
        {R"({"coins":250})", 250},
        {R"({"coins":-3})", -3},
        {R"({"coins":"250"})", 0},
        {R"({"coins":2.5})", 0},
        {R"({"coins":99999999999})", 0},
        {R"({"other":7})", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reply);
        const std::vector<char> body = serverBody(parsed(test.reply));
        EXPECT_EQ(HttpGameData::parseCommonIntData(&body, "coins"), test.expected);
    }
    for (const auto& [name, body] : unusableBodies()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HttpGameData::parseCommonIntData(&body, "coins"), 0);
    }
    EXPECT_EQ(HttpGameData::parseCommonIntData(nullptr, "coins"), 0);
}

TEST_F(ReplyParsers, GoldList_FillsFourPacksAndZeroesThoseTheListLacks)
{
    // The tables start at 9 so that a zero must have been written. Place in the list decides the
    // slot: the second pack loses its text count but keeps plus 20, the bare 5 zeroes the whole
    // third slot, and the fourth has only its id, 14.
    int counts[4] = {9, 9, 9, 9};
    int pluses[4] = {9, 9, 9, 9};
    int ids[4] = {9, 9, 9, 9};
    const std::vector<char> body = serverBody(
        parsed(R"({"list":[{"id":11,"count":100,"plus":10},{"id":12,"count":"200","plus":20},5,{"id":14}]})"));
    HttpGameData::parseGoldListData(&body, counts, pluses, ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{11, 12, 0, 14}));
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{100, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(pluses, pluses + 4), (std::vector<int>{10, 20, 0, 0}));

    // A list shorter than the tables is no error: the two packs fill the first two slots, and the
    // last two counts read 0.
    const std::vector<char> twoPacks =
        serverBody(parsed(R"({"list":[{"id":1,"count":100,"plus":10},{"id":2,"count":200,"plus":20}]})"));
    HttpGameData::parseGoldListData(&twoPacks, counts, pluses, ids);
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{100, 200, 0, 0}));
}

TEST_F(ReplyParsers, GoldList_ACountOrBonusNoPlayerCanHaveIsZero)
{
    int counts[4] = {9, 9, 9, 9};
    int pluses[4] = {9, 9, 9, 9};
    int ids[4] = {9, 9, 9, 9};
    // Count and plus have the same range as the stocks, 0 to 99999999, and are checked apart: the
    // first pack loses its count of -100 but keeps plus 10, and the third loses 100000000 but
    // keeps 99999999. Ids stay even where both numbers are refused, as in the second pack. A
    // refused number becomes 0 here, whereas last_data leaves the old value standing.
    const std::vector<char> body = serverBody(parsed(
        R"({"list":[{"id":1,"count":-100,"plus":10},{"id":2,"count":2147483647,"plus":-1},)"
        R"({"id":3,"count":100000000,"plus":99999999},{"id":4,"count":99999999,"plus":0}]})"));
    HttpGameData::parseGoldListData(&body, counts, pluses, ids);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{0, 0, 0, 99999999}));
    EXPECT_EQ(std::vector<int>(pluses, pluses + 4), (std::vector<int>{10, 0, 99999999, 0}));
    EXPECT_TRUE(log_->contains("shop_coins.php: \"count\" is -100, not a count")) << log_->text();
}

TEST_F(ReplyParsers, GoldList_WithoutAListTheTablesStay)
{
    // The twelve starting values all differ, so any slot that was zeroed or overwritten would
    // show. An object under "list" is not read as a list of one pack. Zeroing missing packs begins
    // only once a real list has been found.
    int counts[4] = {1, 2, 3, 4};
    int pluses[4] = {5, 6, 7, 8};
    int ids[4] = {9, 10, 11, 12};
    auto cases = unusableBodies();
    cases.emplace_back("no list", serverBody(parsed(R"({"packs":[]})")));
    cases.emplace_back("list as object", serverBody(parsed(R"({"list":{"id":1}})")));
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        HttpGameData::parseGoldListData(&body, counts, pluses, ids);
        EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{9, 10, 11, 12}));
        EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{1, 2, 3, 4}));
    }
    HttpGameData::parseGoldListData(nullptr, counts, pluses, ids);
    EXPECT_EQ(pluses[0], 5);
}

TEST_F(ReplyParsers, DataReply_ConfirmedRecordsAreDroppedAndAFalseStatusAppliesTheServersState)
{
    HttpGameData* queue = HttpGameData::getInstance();
    // getHttpConfirm() takes the queued records as sent, and the 6 is queued after that call. A
    // reply therefore confirms only the 5. If the whole queue were dropped, a gain made while the
    // request was under way would be lost.
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 5);
    queue->getHttpConfirm();
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 6);

    const std::vector<char> accepted = serverBody(parsed(R"({"data_status":true,"last_data":{"coins":1}})"));
    EXPECT_TRUE(queue->applyDataReply(&accepted));
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":6,\"type\":0}]\n");
    // With a true status last_data is ignored, so the gold stays 0 and does not become 1.
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 0);

    // The 6 now counts as sent. A false status drops the sent records too, but takes the server's
    // coins in their place; an emptied queue is stored as "null".
    queue->getHttpConfirm();
    const std::vector<char> replaced = serverBody(parsed(R"({"data_status":false,"last_data":{"coins":777}})"));
    EXPECT_TRUE(queue->applyDataReply(&replaced));
    EXPECT_EQ(queuedRecords(), "null\n");
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 777);
}

TEST_F(ReplyParsers, DataReply_AReplyWithoutStatusKeepsTheUnconfirmedRecords)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    queue->getHttpConfirm();
    auto cases = unusableBodies();
    // Without a boolean data_status the reply is refused as a whole: its 777 coins are not
    // applied, and the record stays queued. Dropping it would lose a spend the server may not have
    // counted.
    cases.emplace_back("no status", serverBody(parsed(R"({"last_data":{"coins":777}})")));
    cases.emplace_back("status as text", serverBody(parsed(R"({"data_status":"false"})")));
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(queue->applyDataReply(&body));
        EXPECT_EQ(queuedRecords(), "[{\"action\":0,\"count\":3,\"type\":4}]\n");
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 0);
    }
    EXPECT_FALSE(queue->applyDataReply(nullptr));
    // The records still count as sent: a later good reply confirms them.
    const std::vector<char> accepted = serverBody(parsed(R"({"data_status":true})"));
    EXPECT_TRUE(queue->applyDataReply(&accepted));
    EXPECT_EQ(queuedRecords(), "null\n");
}

TEST_F(ReplyParsers, DecodeRequestData_ReadsBackABodyWeSent)
{
    // The body is encoded by the oracle, so the decoder is tested against an independent encoder.
    // The final newline must survive the decoding.
    const std::string sent = OpenSslOracle::encode("{\"heart_id\":1,\"user_id\":\"42\"}\n", QfKeys::serverDataKey());
    EXPECT_EQ(HttpGameData::decodeRequestData(sent.c_str()), "{\"heart_id\":1,\"user_id\":\"42\"}\n");
    // The casts choose between the text and the vector overload; a bare nullptr would fit both.
    // Either one gives an empty string for null.
    EXPECT_EQ(HttpGameData::decodeRequestData(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(HttpGameData::decodeRequestData(static_cast<const std::vector<char>*>(nullptr)), "");
}

TEST_F(ReplyParsers, LevelReport_CarriesTheStoredRecordOfTheLevel)
{
    CounterUtility* save = CounterUtility::getInstance();
    // The round must be set before savePlayScore(), which is given no level of its own. Level 5
    // then reports the score of 12345, two stars and no lock. Level 9, never played here, still
    // gets a full record of zeros, marked as locked.
    save->setCurrentRoundInfo(save->getCellInfoOf(5));
    save->clearPercent = 100;
    save->roundScore = 12345;
    save->savePlayScore();
    save->unlockLevel(5);
    EXPECT_EQ(GameJson::write(HttpGameData::getLevelRequestJson(5)),
              "{\"level\":[{\"bestScore\":12345,\"smallLevel\":5,\"smallLevelIsLock\":false,\"smallLevelStar\":2}]}\n");
    EXPECT_EQ(GameJson::write(HttpGameData::getLevelRequestJson(9)),
              "{\"level\":[{\"bestScore\":0,\"smallLevel\":9,\"smallLevelIsLock\":true,\"smallLevelStar\":0}]}\n");
}

TEST_F(ReplyParsers, TheLongestReplyTheDecoderTakesFitsWhatTheHttpClientKeeps)
{
    // Random bytes do not compress: their stream is as long as zlib makes one.
    std::mt19937 random(11);
    std::string longest(102400, '\0');
    for (char& byte : longest) {
        byte = static_cast<char>(random());
    }
    // The 102400 bytes grow slightly in the zlib stream and the cipher's padding, then double as
    // hexadecimal, to a little over 204800 characters. The HTTP client's limit must hold all of
    // them, since a body cut short could not be decoded. Lowering that limit or raising the
    // decoder's would break this pair.
    const std::string hex = OpenSslOracle::encode(longest, QfKeys::serverDataKey());
    const std::vector<char> body(hex.begin(), hex.end());
    EXPECT_LE(body.size(), engine::HttpResponse::kLargestBodyBytes);
    EXPECT_EQ(HttpGameData::decodeRequestData(&body), longest);
}
