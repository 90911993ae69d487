/*
 * Writes window definition files into a temporary folder and loads them with loadWindowDefinition,
 * checking the controls and property bags they yield. It also saves a definition back with
 * saveWindowDefinition and feeds in broken files. Property keys in the files are lower case, and
 * the bag reads them back under any case. Pictures are loaded from paths relative to the
 * definition file's folder.
 */
#include "host/window_definition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class WindowDefinitionTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so runs in separate processes use separate folders.
    // The 16 by 16 PNG written here is the picture the sample's button refers to.
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / ("brevox_window_definition_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "icons");
        graphics::Picture icon(16, 16, 0xFF336699u);
        const auto png = icon.encodePng();
        std::ofstream(m_dir / "icons" / "open.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before anything loads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
    }

    fs::path m_dir;
};

const char* const sample = R"({
  "name": "frmConvert", "caption": "Brevox 媒体转换器", "width": 7000, "height": 5000,
  "font": {"name": "宋体", "size": 9},
  "controls": [
    {"name": "cmdConvertFile", "type": "ShapeButton", "left": 120, "top": 240,
     "width": 1215, "height": 375, "container": "fraSource", "tabIndex": 2,
     "properties": {"buttonstyle": 7, "backcolor": "0x00D8D8D8", "bordercolor": 9408398,
                    "caption": "打开文件    ", "handpointer": true,
                    "picture": {"picture": "icons/open.png"},
                    "font": {"font": {"name": "宋体", "size": 9, "bold": true}},
                    "face": 2147483663}},
    {"name": "VistaProg", "type": "VistaProgress", "left": 60, "top": 600,
     "width": 5535, "height": 255, "properties": {}}
  ]
})";

TEST_F(WindowDefinitionTest, LoadsControlsWithTheirSavedState) {
    write("frmConvert.json", sample);
    const auto definition = host::loadWindowDefinition(m_dir / "frmConvert.json");
    EXPECT_EQ(definition.name, "frmConvert");
    EXPECT_EQ(definition.caption, u"Brevox 媒体转换器");
    EXPECT_EQ(definition.font.name, u"宋体");
    ASSERT_EQ(definition.controls.size(), 2u);
    const auto* button = definition.findControl("cmdConvertFile");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type, "ShapeButton");
    EXPECT_EQ(button->width, 1215);
    EXPECT_EQ(button->container, "fraSource");
    EXPECT_EQ(button->tabIndex, 2);
    const auto& bag = button->properties;
    EXPECT_EQ(bag.readLong("ButtonStyle", 1), 7);
    EXPECT_EQ(bag.readColour("BackColor", 0), 0x00D8D8D8u);
    // 9408398 is 0x008F8F8E and 2147483663 is 0x8000000F, so decimal numbers in the file read as
    // the same colours that the hex strings give.
    EXPECT_EQ(bag.readColour("BorderColor", 0), 0x008F8F8Eu);
    EXPECT_EQ(bag.readColour("Face", 0), 0x8000000Fu);
    EXPECT_EQ(bag.readString("Caption", u"ShapeButton"), u"打开文件    ");
    EXPECT_EQ(bag.readBool("HandPointer", common::VbFalse), common::VbTrue);
    const auto picture = bag.readPicture("Picture", nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 16);
    // The icon was written as 0xFF336699, and colour reads it back without the top byte.
    EXPECT_EQ(picture->colour(3, 3), 0x00336699u);
    EXPECT_TRUE(bag.readFont("Font", {}).bold);
    EXPECT_TRUE(definition.findControl("VistaProg")->properties.isEmpty());
}

TEST_F(WindowDefinitionTest, WritesWhatItReadsBack) {
    write("frmConvert.json", sample);
    auto definition = host::loadWindowDefinition(m_dir / "frmConvert.json");
    auto& bag = definition.controls[1].properties;
    // Enable is stored because true differs from the default false. Glow is a picture with no file
    // behind it, so only its pixels make the round trip, and they are compared by value.
    bag.writeBool("Enable", common::VbTrue, common::VbFalse);
    bag.writePicture("Glow", std::make_shared<const graphics::Picture>(3, 2, 0xFF0000FFu), nullptr);
    host::saveWindowDefinition(definition, m_dir / "copy.json");
    const auto again = host::loadWindowDefinition(m_dir / "copy.json");
    const auto& button = again.findControl("cmdConvertFile")->properties;
    EXPECT_EQ(button.readColour("backcolor", 0), 0x00D8D8D8u);
    EXPECT_EQ(button.readColour("face", 0), 0x8000000Fu);
    // A picture loaded from a file still names the same relative path after the save and the
    // reload.
    EXPECT_EQ(button.readPicture("picture", nullptr)->source(), "icons/open.png");
    EXPECT_EQ(button.readString("caption", u""), u"打开文件    ");
    const auto& bar = again.findControl("VistaProg")->properties;
    EXPECT_EQ(bar.readBool("enable", common::VbFalse), common::VbTrue);
    EXPECT_EQ(*bar.readPicture("glow", nullptr), graphics::Picture(3, 2, 0xFF0000FFu));
}

TEST_F(WindowDefinitionTest, RefusesBrokenFilesWithTheReason) {
    // One case each: JSON cut short, a control with no type, a picture whose file does not exist,
    // and a number with a fraction.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"controls\": ["},
        {"control without type", R"({"controls": [{"name": "x"}]})"},
        {"missing picture", R"({"controls": [{"name": "x", "type": "ShapeButton",
            "properties": {"picture": {"picture": "icons/none.png"}}}]})"},
        {"fraction", R"({"controls": [{"name": "x", "type": "T", "properties": {"a": 1.5}}]})"},
    };
    for (const auto& [name, text] : cases) {
        // The same file is overwritten for each case, and the stream output names any case that
        // failed to throw.
        write("bad.json", text);
        EXPECT_THROW(host::loadWindowDefinition(m_dir / "bad.json"), std::runtime_error) << name;
    }
    EXPECT_THROW(host::loadWindowDefinition(m_dir / "absent.json"), std::runtime_error);
}

} // namespace
