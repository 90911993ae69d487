/*
 * Reads and writes window definitions as JSON through Qt's JSON classes. Parsing turns the root
 * object into a WindowDefinition and each control object into a ControlDefinition, converting
 * every property value by its JSON kind. Serialising reverses this through fontJson and valueJson.
 * Loading and saving wrap the text functions with file access, and every error surfaces as
 * std::runtime_error with its location in front.
 */
#include "host/window_definition.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <stdexcept>

namespace host {
namespace {

// The size is passed explicitly, so the text need not end in a zero character.
QString toQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string toU16(const QString& text) {
    return text.toStdU16String();
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

graphics::Font parseFont(const QJsonObject& object, const graphics::Font& base) {
    graphics::Font font = base;
    if (object.contains("name"))
        font.name = toU16(object.value("name").toString());
    if (object.contains("size"))
        font.size = object.value("size").toDouble(font.size);
    font.bold = object.value("bold").toBool(font.bold);
    font.italic = object.value("italic").toBool(font.italic);
    font.underline = object.value("underline").toBool(font.underline);
    font.strikethrough = object.value("strikethrough").toBool(font.strikethrough);
    return font;
}

// Name and size are always written. Style flags are written only when set; parseFont then restores
// absent flags from its base font.
QJsonObject fontJson(const graphics::Font& font) {
    QJsonObject object{{"name", toQString(font.name)}, {"size", font.size}};
    if (font.bold)
        object.insert("bold", true);
    if (font.italic)
        object.insert("italic", true);
    if (font.underline)
        object.insert("underline", true);
    if (font.strikethrough)
        object.insert("strikethrough", true);
    return object;
}

// Chooses the variant by JSON kind: booleans become VbTrue or VbFalse, numbers a 32-bit integer,
// strings UTF-16 text, and objects a font or a picture depending on their key. where names the
// property in error messages.
PropertyValue parseValue(const QJsonValue& value, const std::string& where,
                         const std::filesystem::path& baseFolder) {
    if (value.isBool())
        return value.toBool() ? common::VbTrue : common::VbFalse;
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Colours may be written as their unsigned value (0x8000000F is 2147483663).
        if (number != std::floor(number) || number < -2147483648.0 || number > 4294967295.0)
            fail(where + ": not a 32-bit whole number");
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<long long>(number)));
    }
    if (value.isString())
        return toU16(value.toString());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // Keys are tried in the order font, picture, png, so an object holding several of them
        // takes the first match.
        if (object.contains("font"))
            return parseFont(object.value("font").toObject(), graphics::Font{});
        if (object.contains("picture")) {
            const std::string file = object.value("picture").toString().toStdString();
            auto picture = std::make_shared<graphics::Picture>(
                graphics::Picture::load(baseFolder / std::filesystem::path(file)));
            // The relative path is kept as the picture's source, so serialising writes the file
            // reference back instead of embedding the image.
            picture->setSource(file);
            return graphics::PicturePtr(std::move(picture));
        }
        if (object.contains("png")) {
            const QByteArray data =
                QByteArray::fromBase64(object.value("png").toString().toLatin1());
            // A decoded image carries no source, so saving embeds it as PNG again.
            return graphics::PicturePtr(std::make_shared<graphics::Picture>(
                graphics::Picture::decode({data.begin(), data.end()})));
        }
        // An empty object, or one with none, stands for no picture; this is the same null
        // PicturePtr that valueJson writes as none.
        if (object.isEmpty() || object.contains("none"))
            return graphics::PicturePtr();
    }
    // Arrays, null, and objects with none of the known keys end here.
    fail(where + ": value of unknown kind");
}

// Anything that is not a boolean, integer, text or font is taken as a picture; std::get throws
// std::bad_variant_access otherwise.
QJsonValue valueJson(const PropertyValue& value) {
    // The boolean is compared with 0, so any non-zero value is written as JSON true.
    if (const auto* b = std::get_if<common::VbBool>(&value))
        return *b != 0;
    if (const auto* n = std::get_if<std::int32_t>(&value))
        return *n;
    if (const auto* s = std::get_if<std::u16string>(&value))
        return toQString(*s);
    if (const auto* f = std::get_if<graphics::Font>(&value))
        return QJsonObject{{"font", fontJson(*f)}};
    const auto& picture = std::get<graphics::PicturePtr>(value);
    if (!picture)
        return QJsonObject{{"none", true}};
    if (!picture->source().empty())
        return QJsonObject{{"picture", QString::fromStdString(picture->source())}};
    const auto png = picture->encodePng();
    const QByteArray data(reinterpret_cast<const char*>(png.data()),
                          static_cast<qsizetype>(png.size()));
    return QJsonObject{{"png", QString::fromLatin1(data.toBase64())}};
}

} // namespace

// Searches in creation order. If names are duplicated, the first control wins; nullptr means no
// match.
const ControlDefinition* WindowDefinition::findControl(std::string_view controlName) const {
    for (const auto& control : controls)
        if (control.name == controlName)
            return &control;
    return nullptr;
}

WindowDefinition parseWindowDefinition(const std::string& json,
                                       const std::filesystem::path& baseFolder) {
    // fromJson leaves the document null on a syntax error, and error then carries Qt's reason.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (document.isNull())
        fail("window definition: " + error.errorString().toStdString());
    if (!document.isObject())
        fail("window definition: not a JSON object");
    const QJsonObject root = document.object();
    WindowDefinition definition;
    // Missing or mistyped root fields read as empty text or 0 rather than failing. Only controls
    // are checked: each must be an object with a name and a type.
    definition.name = root.value("name").toString().toStdString();
    definition.caption = toU16(root.value("caption").toString());
    definition.width = root.value("width").toDouble();
    definition.height = root.value("height").toDouble();
    // A missing font yields an empty object, so the window font stays Font{}.
    definition.font = parseFont(root.value("font").toObject(), graphics::Font{});
    for (const QJsonValue& item : root.value("controls").toArray()) {
        if (!item.isObject())
            fail("window definition: a control is not a JSON object");
        const QJsonObject object = item.toObject();
        ControlDefinition control;
        control.name = object.value("name").toString().toStdString();
        control.type = object.value("type").toString().toStdString();
        if (control.name.empty() || control.type.empty())
            fail("window definition: a control without name or type");
        control.left = object.value("left").toDouble();
        control.top = object.value("top").toDouble();
        control.width = object.value("width").toDouble();
        control.height = object.value("height").toDouble();
        control.container = object.value("container").toString().toStdString();
        // A missing tabIndex reads as 0, which serialising omits again.
        control.tabIndex = object.value("tabIndex").toInt();
        const QJsonObject properties = object.value("properties").toObject();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            const std::string key = it.key().toStdString();
            // The path name.key is passed down, so a bad value reports which control and property
            // it came from.
            control.properties.set(key,
                                   parseValue(it.value(), control.name + "." + key, baseFolder));
        }
        definition.controls.push_back(std::move(control));
    }
    return definition;
}

WindowDefinition loadWindowDefinition(const std::filesystem::path& file) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly))
        fail("cannot read window definition " + file.string() + ": " +
             input.errorString().toStdString());
    const QByteArray data = input.readAll();
    // Parse errors are rethrown with the file name in front. The open error above already names
    // the file, so it is not wrapped here.
    try {
        // Picture files are resolved against the definition's own folder.
        return parseWindowDefinition(data.toStdString(), file.parent_path());
    } catch (const std::runtime_error& e) {
        fail(file.string() + ": " + e.what());
    }
}

std::string serialiseWindowDefinition(const WindowDefinition& definition) {
    QJsonArray controls;
    for (const auto& control : definition.controls) {
        QJsonObject properties;
        for (const auto& [key, value] : control.properties.entries())
            properties.insert(QString::fromStdString(key), valueJson(value));
        QJsonObject object{{"name", QString::fromStdString(control.name)},
                           {"type", QString::fromStdString(control.type)},
                           {"left", control.left},
                           {"top", control.top},
                           {"width", control.width},
                           {"height", control.height},
                           {"properties", properties}};
        // Container and tabIndex are written only when they differ from the defaults the parser
        // gives to absent keys.
        if (!control.container.empty())
            object.insert("container", QString::fromStdString(control.container));
        if (control.tabIndex != 0)
            object.insert("tabIndex", control.tabIndex);
        controls.append(object);
    }
    const QJsonObject root{{"name", QString::fromStdString(definition.name)},
                           {"caption", toQString(definition.caption)},
                           {"width", definition.width},
                           {"height", definition.height},
                           {"font", fontJson(definition.font)},
                           {"controls", controls}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

void saveWindowDefinition(const WindowDefinition& definition, const std::filesystem::path& file) {
    QFile output(QString::fromStdString(file.string()));
    // Truncating means a shorter definition leaves no tail of the old file.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write window definition " + file.string() + ": " +
             output.errorString().toStdString());
    const std::string text = serialiseWindowDefinition(definition);
    // A write that returns fewer bytes than the text holds is reported as a failure naming the
    // file.
    if (output.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        fail("cannot write window definition " + file.string());
}

} // namespace host
