/*
 * Turns the raw bytes of a template document into the LogoClass record tree. LogoClass::decode
 * hands the parsed root to one decode overload per record, and each overload checks for an object
 * before reading its fields in declaration order. The fields are read through four helpers: text
 * for string attributes, record for nested objects, strictList for lists that must be arrays, and
 * lenientList for lists that may be a single object and are dropped instead of failing. The first
 * failure stops the chain, and every level adds its key or index to the shared DecodingError as
 * the failure unwinds. Strings are moved out of the parsed tree, which decodeDocument owns and
 * destroys once decoding returns.
 */
#include "models/LogoClass.h"

#include "models/JsonReader.h"

namespace templatedoc {

namespace {

using Json = JsonReader::Json;

// Every overload is declared here because the helper templates below call decode unqualified
// before any overload is defined. The decoders also reach each other in nesting order: View
// reaches Subviews, which reaches ImageView and Label.
bool decode(Json& node, Deployment& out, DecodingError& error);
bool decode(Json& node, PlugIn& out, DecodingError& error);
bool decode(Json& node, Capability& out, DecodingError& error);
bool decode(Json& node, Device& out, DecodingError& error);
bool decode(Json& node, Dependencies& out, DecodingError& error);
bool decode(Json& node, Array1& out, DecodingError& error);
bool decode(Json& node, CustomFonts& out, DecodingError& error);
bool decode(Json& node, Placeholder& out, DecodingError& error);
bool decode(Json& node, Rect& out, DecodingError& error);
bool decode(Json& node, ViewAutoresizingMask& out, DecodingError& error);
bool decode(Json& node, ViewLayoutGuide& out, DecodingError& error);
bool decode(Json& node, Color& out, DecodingError& error);
bool decode(Json& node, FreeformSimulatedSizeMetrics& out, DecodingError& error);
bool decode(Json& node, Point& out, DecodingError& error);
bool decode(Json& node, ImageViewAutoresizingMask& out, DecodingError& error);
bool decode(Json& node, ImageView& out, DecodingError& error);
bool decode(Json& node, FontDescription& out, DecodingError& error);
bool decode(Json& node, Label& out, DecodingError& error);
bool decode(Json& node, Subviews& out, DecodingError& error);
bool decode(Json& node, View& out, DecodingError& error);
bool decode(Json& node, Objects& out, DecodingError& error);
bool decode(Json& node, Image& out, DecodingError& error);
bool decode(Json& node, Resources& out, DecodingError& error);
bool decode(Json& node, Document& out, DecodingError& error);
bool decode(Json& node, LogoClass& out, DecodingError& error);

// A string field takes a JSON string or null, never a number: "_x": 24 is a wrong type.
bool text(Json& object, std::string_view key, std::optional<std::string>& out, DecodingError& error) {
  // A missing key and null both return true without touching out, so the field in a freshly built
  // record stays absent.
  Json* value = JsonReader::member(object, key);
  if (value == nullptr || value->is_null()) return true;
  if (!value->is_string()) {
    // The return value of typeMismatch is ignored; the key is added to the error path so the
    // failure names this field.
    JsonReader::typeMismatch(error, "String", *value);
    error.within(key);
    return false;
  }
  // The string is moved rather than copied, which leaves the tree's node in a moved-from state, so
  // each key is read once per object.
  out = std::move(*value->get_ptr<Json::string_t*>());
  return true;
}

// A present key engages the field before its contents are decoded. For example, {"device": {}}
// yields a Device whose fields are all absent, while a missing key or null leaves device itself
// absent.
template <typename T>
bool record(Json& object, std::string_view key, std::optional<T>& out, DecodingError& error) {
  Json* value = JsonReader::member(object, key);
  if (value == nullptr || value->is_null()) return true;
  if (!decode(*value, out.emplace(), error)) {
    // The path is built innermost first. For {"document":{"objects":{"view":{"rect":{"_x":24}}}}},
    // within receives "_x", then "rect", "view", "objects" and "document" as each level returns
    // false.
    error.within(key);
    return false;
  }
  return true;
}

// Emplacing replaces any earlier value with an empty vector. JsonReader::list then rejects a
// non-array with an "Array" mismatch, sizes the vector to the array, decodes each element in
// place, and tags a failing element with its index.
template <typename T>
bool decodeList(Json& value, std::optional<std::vector<T>>& out, DecodingError& error) {
  return JsonReader::list(value, out.emplace(), error,
                          [](Json& element, T& entry, DecodingError& elementError) {
                            return decode(element, entry, elementError);
                          });
}

// This is for fields that accept only an array. A lone object such as "capability": {"_name": "a"}
// fails with an "Array" mismatch under that key, and the failure reaches the root.
template <typename T>
bool strictList(Json& object, std::string_view key, std::optional<std::vector<T>>& out,
                DecodingError& error) {
  Json* value = JsonReader::member(object, key);
  if (value == nullptr || value->is_null()) return true;
  if (!decodeList(*value, out, error)) {
    error.within(key);
    return false;
  }
  return true;
}

// One record becomes a list of one; a value that is neither one valid record nor a list of valid
// records leaves the field absent without failing the record that holds it.
template <typename T>
bool lenientList(Json& object, std::string_view key, std::optional<std::vector<T>>& out) {
  Json* value = JsonReader::member(object, key);
  if (value == nullptr || value->is_null()) return true;
  // Errors from this field land here and are discarded, so the caller's error stays untouched and
  // this function never reports failure.
  DecodingError dropped;
  if (value->is_object()) {
    T single;
    // A single object that fails to decode is not emplaced, so the field stays absent.
    if (decode(*value, single, dropped)) out.emplace().push_back(std::move(single));
    return true;
  }
  // One failing element drops the whole list, not just that element: [{"_name": "a"}, 5] leaves
  // the field absent. An empty array passes and gives an engaged empty vector.
  if (!decodeList(*value, out, dropped)) out.reset();
  return true;
}

bool decode(Json& node, Deployment& out, DecodingError& error) {
  using K = Deployment::CodingKeys;
  // member() reads the node as an object, so expectObject must succeed before any field is read.
  // The && chain keeps that order and stops at the first failing field, and that field is the one
  // the error reports.
  return JsonReader::expectObject(node, "Deployment", error) &&
         text(node, K::identifier, out.identifier, error);
}

bool decode(Json& node, PlugIn& out, DecodingError& error) {
  using K = PlugIn::CodingKeys;
  return JsonReader::expectObject(node, "PlugIn", error) &&
         text(node, K::identifier, out.identifier, error) && text(node, K::version, out.version, error);
}

bool decode(Json& node, Capability& out, DecodingError& error) {
  using K = Capability::CodingKeys;
  return JsonReader::expectObject(node, "Capability", error) && text(node, K::name, out.name, error) &&
         text(node, K::minToolsVersion, out.minToolsVersion, error);
}

bool decode(Json& node, Device& out, DecodingError& error) {
  using K = Device::CodingKeys;
  return JsonReader::expectObject(node, "Device", error) && text(node, K::id, out.id, error) &&
         text(node, K::orientation, out.orientation, error) &&
         text(node, K::appearance, out.appearance, error);
}

bool decode(Json& node, Dependencies& out, DecodingError& error) {
  using K = Dependencies::CodingKeys;
  // Here capability is strict, so one malformed capability fails the document. This differs from
  // the lists in CustomFonts, Subviews and Resources.
  return JsonReader::expectObject(node, "Dependencies", error) &&
         record(node, K::deployment, out.deployment, error) && record(node, K::plugIn, out.plugIn, error) &&
         strictList(node, K::capability, out.capability, error);
}

bool decode(Json& node, Array1& out, DecodingError& error) {
  using K = Array1::CodingKeys;
  return JsonReader::expectObject(node, "Array1", error) && text(node, K::string, out.string, error) &&
         text(node, K::key, out.key, error);
}

bool decode(Json& node, CustomFonts& out, DecodingError& error) {
  using K = CustomFonts::CodingKeys;
  // A malformed array is dropped quietly and _key is still read afterwards. A wrong type on _key
  // itself fails the record as usual.
  return JsonReader::expectObject(node, "CustomFonts", error) && lenientList(node, K::array, out.array) &&
         text(node, K::key, out.key, error);
}

bool decode(Json& node, Placeholder& out, DecodingError& error) {
  using K = Placeholder::CodingKeys;
  return JsonReader::expectObject(node, "Placeholder", error) &&
         text(node, K::placeholderIdentifier, out.placeholderIdentifier, error) &&
         text(node, K::id, out.id, error) && text(node, K::userLabel, out.userLabel, error) &&
         text(node, K::customClass, out.customClass, error);
}

bool decode(Json& node, Rect& out, DecodingError& error) {
  using K = Rect::CodingKeys;
  return JsonReader::expectObject(node, "Rect", error) && text(node, K::key, out.key, error) &&
         text(node, K::x, out.x, error) && text(node, K::y, out.y, error) &&
         text(node, K::width, out.width, error) && text(node, K::height, out.height, error);
}

bool decode(Json& node, ViewAutoresizingMask& out, DecodingError& error) {
  using K = ViewAutoresizingMask::CodingKeys;
  return JsonReader::expectObject(node, "ViewAutoresizingMask", error) &&
         text(node, K::key, out.key, error) && text(node, K::widthSizable, out.widthSizable, error) &&
         text(node, K::heightSizable, out.heightSizable, error);
}

bool decode(Json& node, ViewLayoutGuide& out, DecodingError& error) {
  using K = ViewLayoutGuide::CodingKeys;
  return JsonReader::expectObject(node, "ViewLayoutGuide", error) && text(node, K::key, out.key, error) &&
         text(node, K::id, out.id, error);
}

bool decode(Json& node, Color& out, DecodingError& error) {
  using K = Color::CodingKeys;
  return JsonReader::expectObject(node, "Color", error) && text(node, K::key, out.key, error) &&
         text(node, K::red, out.red, error) && text(node, K::green, out.green, error) &&
         text(node, K::blue, out.blue, error) && text(node, K::alpha, out.alpha, error) &&
         text(node, K::colorSpace, out.colorSpace, error) &&
         text(node, K::customColorSpace, out.customColorSpace, error);
}

bool decode(Json& node, FreeformSimulatedSizeMetrics& out, DecodingError& error) {
  using K = FreeformSimulatedSizeMetrics::CodingKeys;
  return JsonReader::expectObject(node, "FreeformSimulatedSizeMetrics", error) &&
         text(node, K::key, out.key, error);
}

bool decode(Json& node, Point& out, DecodingError& error) {
  using K = Point::CodingKeys;
  return JsonReader::expectObject(node, "Point", error) && text(node, K::key, out.key, error) &&
         text(node, K::x, out.x, error) && text(node, K::y, out.y, error);
}

bool decode(Json& node, ImageViewAutoresizingMask& out, DecodingError& error) {
  using K = ImageViewAutoresizingMask::CodingKeys;
  return JsonReader::expectObject(node, "ImageViewAutoresizingMask", error) &&
         text(node, K::key, out.key, error) && text(node, K::flexibleMaxX, out.flexibleMaxX, error) &&
         text(node, K::flexibleMaxY, out.flexibleMaxY, error);
}

bool decode(Json& node, ImageView& out, DecodingError& error) {
  using K = ImageView::CodingKeys;
  // The autoresizingMask here has the ImageViewAutoresizingMask shape with flexible-max flags, not
  // View's sizable flags.
  return JsonReader::expectObject(node, "ImageView", error) && record(node, K::rect, out.rect, error) &&
         record(node, K::autoresizingMask, out.autoresizingMask, error) &&
         text(node, K::clipsSubviews, out.clipsSubviews, error) &&
         text(node, K::userInteractionEnabled, out.userInteractionEnabled, error) &&
         text(node, K::contentMode, out.contentMode, error) &&
         text(node, K::horizontalHuggingPriority, out.horizontalHuggingPriority, error) &&
         text(node, K::verticalHuggingPriority, out.verticalHuggingPriority, error) &&
         text(node, K::fixedFrame, out.fixedFrame, error) && text(node, K::image, out.image, error) &&
         text(node, K::translatesAutoresizingMaskIntoConstraints,
              out.translatesAutoresizingMaskIntoConstraints, error) &&
         text(node, K::id, out.id, error);
}

bool decode(Json& node, FontDescription& out, DecodingError& error) {
  using K = FontDescription::CodingKeys;
  return JsonReader::expectObject(node, "FontDescription", error) && text(node, K::key, out.key, error) &&
         text(node, K::name, out.name, error) && text(node, K::family, out.family, error) &&
         text(node, K::pointSize, out.pointSize, error);
}

bool decode(Json& node, Label& out, DecodingError& error) {
  using K = Label::CodingKeys;
  // The "nil" child goes through FreeformSimulatedSizeMetrics' decoder, so only its _key is kept.
  // Any type error below a label fails this call, and inside Subviews that drops the whole label
  // list.
  return JsonReader::expectObject(node, "Label", error) && record(node, K::rect, out.rect, error) &&
         record(node, K::autoresizingMask, out.autoresizingMask, error) &&
         record(node, K::fontDescription, out.fontDescription, error) &&
         record(node, K::color, out.color, error) && record(node, K::labelNil, out.labelNil, error) &&
         text(node, K::opaque, out.opaque, error) &&
         text(node, K::userInteractionEnabled, out.userInteractionEnabled, error) &&
         text(node, K::contentMode, out.contentMode, error) &&
         text(node, K::horizontalHuggingPriority, out.horizontalHuggingPriority, error) &&
         text(node, K::verticalHuggingPriority, out.verticalHuggingPriority, error) &&
         text(node, K::fixedFrame, out.fixedFrame, error) && text(node, K::text, out.text, error) &&
         text(node, K::textAlignment, out.textAlignment, error) &&
         text(node, K::lineBreakMode, out.lineBreakMode, error) &&
         text(node, K::baselineAdjustment, out.baselineAdjustment, error) &&
         text(node, K::adjustsFontSizeToFit, out.adjustsFontSizeToFit, error) &&
         text(node, K::translatesAutoresizingMaskIntoConstraints,
              out.translatesAutoresizingMaskIntoConstraints, error) &&
         text(node, K::id, out.id, error);
}

bool decode(Json& node, Subviews& out, DecodingError& error) {
  using K = Subviews::CodingKeys;
  // Neither list can fail this record, and each is kept or dropped on its own: a bad imageView
  // list leaves label unaffected.
  return JsonReader::expectObject(node, "Subviews", error) &&
         lenientList(node, K::imageView, out.imageView) && lenientList(node, K::label, out.label);
}

bool decode(Json& node, View& out, DecodingError& error) {
  using K = View::CodingKeys;
  return JsonReader::expectObject(node, "View", error) && record(node, K::rect, out.rect, error) &&
         record(node, K::autoresizingMask, out.autoresizingMask, error) &&
         record(node, K::subviews, out.subviews, error) &&
         record(node, K::viewLayoutGuide, out.viewLayoutGuide, error) &&
         record(node, K::color, out.color, error) &&
         record(node, K::freeformSimulatedSizeMetrics, out.freeformSimulatedSizeMetrics, error) &&
         record(node, K::point, out.point, error) && text(node, K::contentMode, out.contentMode, error) &&
         text(node, K::id, out.id, error);
}

bool decode(Json& node, Objects& out, DecodingError& error) {
  using K = Objects::CodingKeys;
  // A lone placeholder object fails here, while a malformed view fails through record.
  return JsonReader::expectObject(node, "Objects", error) &&
         strictList(node, K::placeholder, out.placeholder, error) && record(node, K::view, out.view, error);
}

bool decode(Json& node, Image& out, DecodingError& error) {
  using K = Image::CodingKeys;
  return JsonReader::expectObject(node, "Image", error) && text(node, K::name, out.name, error) &&
         text(node, K::width, out.width, error) && text(node, K::height, out.height, error);
}

bool decode(Json& node, Resources& out, DecodingError& error) {
  using K = Resources::CodingKeys;
  return JsonReader::expectObject(node, "Resources", error) && lenientList(node, K::image, out.image);
}

bool decode(Json& node, Document& out, DecodingError& error) {
  using K = Document::CodingKeys;
  // Child records are read before the attributes. When a child and an attribute are both
  // malformed, the error names the child.
  return JsonReader::expectObject(node, "Document", error) && record(node, K::device, out.device, error) &&
         record(node, K::dependencies, out.dependencies, error) &&
         record(node, K::customFonts, out.customFonts, error) &&
         record(node, K::objects, out.objects, error) && record(node, K::resources, out.resources, error) &&
         text(node, K::type, out.type, error) && text(node, K::version, out.version, error) &&
         text(node, K::toolsVersion, out.toolsVersion, error) &&
         text(node, K::targetRuntime, out.targetRuntime, error) &&
         text(node, K::propertyAccessControl, out.propertyAccessControl, error) &&
         text(node, K::useAutolayout, out.useAutolayout, error) &&
         text(node, K::useTraitCollections, out.useTraitCollections, error) &&
         text(node, K::useSafeAreas, out.useSafeAreas, error) &&
         text(node, K::colorMatched, out.colorMatched, error);
}

bool decode(Json& node, LogoClass& out, DecodingError& error) {
  using K = LogoClass::CodingKeys;
  return JsonReader::expectObject(node, "LogoClass", error) && record(node, K::document, out.document, error);
}
}  // namespace

Decoded<LogoClass> LogoClass::decode(std::string_view bytes) {
  // decodeDocument parses the bytes and rejects a non-object root with a "LogoClass" mismatch
  // before running the lambda. Any exception thrown on the way becomes an error carrying its
  // message.
  return JsonReader::decodeDocument<LogoClass>(bytes, "LogoClass",
                                               [](Json& root, LogoClass& document, DecodingError& error) {
                                                 // The name is qualified because inside this member
                                                 // function an unqualified decode finds
                                                 // LogoClass::decode first. The qualified name
                                                 // reaches the overloads in the unnamed namespace.
                                                 return templatedoc::decode(root, document, error);
                                               });
}

}  // namespace templatedoc
