#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PythonPlist.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

Value sampleTree()
{
    ValueMap nested;
    nested["x"] = Value(-2);
    ValueMap root;
    root["name"] = Value("弹珠 <&> \"quoted\"");
    root["count"] = Value(3);
    root["speed"] = Value(0.1);
    root["on"] = Value(true);
    root["off"] = Value(false);
    root["list"] = Value(ValueVector{Value(1), Value("a"), Value(nested)});
    root["empty"] = Value(ValueMap{});
    root["spaces"] = Value("  ");
    return Value(root);
}

}  // namespace

TEST(EnginePlist, ReadsWhatPythonsPlistlibWrites)
{
    const TempFolder folder;
    const std::string path = folder.file("python.plist");
    ASSERT_TRUE(PythonPlist::writeFromJson(
        R"({"name":"弹珠 <&> \"quoted\"","count":3,"speed":0.1,"on":true,"off":false,)"
        R"("list":[1,"a",{"x":-2}],"empty":{},"spaces":"  "})",
        path));

    Value root;
    std::string error;
    ASSERT_TRUE(Plist::parse(folder.read("python.plist"), root, error)) << error;
    EXPECT_EQ(root, sampleTree());
}

TEST(EnginePlist, PythonsPlistlibReadsWhatWeWrite)
{
    const TempFolder folder;
    folder.write("ours.plist", Plist::write(sampleTree()));

    EXPECT_EQ(PythonPlist::readAsJson(folder.file("ours.plist")),
              R"({"count":3,"empty":{},"list":[1,"a",{"x":-2}],"name":"弹珠 <&> \"quoted\"",)"
              R"("off":false,"on":true,"spaces":"  ","speed":0.1})");
}

TEST(EnginePlist, WrittenTextParsesBackToTheSameValue)
{
    Value root;
    std::string error;
    ASSERT_TRUE(Plist::parse(Plist::write(sampleTree()), root, error)) << error;
    EXPECT_EQ(root, sampleTree());
}

TEST(EnginePlist, DamagedTextIsAnErrorThatSaysWhy)
{
    const struct {
        std::string text;
        std::string errorFragment;
    } cases[] = {
        {"", "not XML"},
        {"not xml at all <", "not XML"},
        {wrap("<dict><key>a</key><integer>1</integer>"), "not XML"},
        {"<?xml version=\"1.0\"?><root/>", "no <plist>"},
        {wrap(""), "empty <plist>"},
        {wrap("<dict><key>lonely</key></dict>"), "key \"lonely\" has no value"},
        {wrap("<dict><integer>1</integer></dict>"), "where a <key> belongs"},
        {wrap("<dict><key>when</key><date>2020-01-01T00:00:00Z</date></dict>"), "unknown element <date>"},
        {wrap("<array><string>a</string><banana/></array>"), "unknown element <banana>"},
    };
    for (const auto& damaged : cases) {
        Value root;
        std::string error;
        EXPECT_FALSE(Plist::parse(damaged.text, root, error)) << damaged.text;
        EXPECT_NE(error.find(damaged.errorFragment), std::string::npos) << damaged.text << " -> " << error;
    }
}

TEST(EnginePlist, EndlessNestingIsAnErrorNotAStackOverflow)
{
    std::string body;
    for (int level = 0; level < 100000; ++level) {
        body += "<array>";
    }
    for (int level = 0; level < 100000; ++level) {
        body += "</array>";
    }
    Value root;
    std::string error;
    EXPECT_FALSE(Plist::parse(wrap(body), root, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(EnginePlist, NumbersKeepTheirKindAndText)
{
    Value root;
    std::string error;
    ASSERT_TRUE(Plist::parse(
        wrap("<array><integer>-17</integer><real>2.5</real><real>1e3</real><string>42</string></array>"), root,
        error));
    const ValueVector& items = root.asValueVector();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], Value(-17));
    EXPECT_EQ(items[1], Value(2.5));
    EXPECT_EQ(items[2], Value(1000.0));
    EXPECT_EQ(items[3].getType(), Value::Type::String);
    EXPECT_EQ(items[3].asInt(), 42);
}

TEST(EngineFileUtilsValueMap, MissingOrDamagedFileReadsAsEmptyWithALogLine)
{
    const TempFolder folder;
    folder.write("array.plist", wrap("<array><integer>1</integer></array>"));
    folder.write("broken.plist", wrap("<dict><key>a</key>"));
    const struct {
        std::string name;
        std::string logFragment;
    } cases[] = {
        {folder.file("missing.plist"), "no file found"},
        {folder.file("array.plist"), "the root is not a dict"},
        {folder.file("broken.plist"), "not XML"},
    };
    for (const auto& file : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(engine::FileUtils::getInstance()->getValueMapFromFile(file.name).empty()) << file.name;
        EXPECT_TRUE(log.contains(file.logFragment)) << file.name << ": " << log.text();
    }
}

TEST(EngineFileUtilsValueMap, LacksKeyIsDetectable)
{
    const TempFolder folder;
    folder.write("Config.plist", wrap("<dict><key>BulletSpeed</key><real>900</real></dict>"));

    const ValueMap config = engine::FileUtils::getInstance()->getValueMapFromFile(folder.file("Config.plist"));
    EXPECT_EQ(config.count("BulletSpeed"), 1u);
    EXPECT_FLOAT_EQ(config.at("BulletSpeed").asFloat(), 900.0f);
    EXPECT_EQ(config.find("DeadLine"), config.end());
}
