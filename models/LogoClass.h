/*
 * Declares the record tree for one template document, running from LogoClass through Document,
 * Objects and View down to the ImageView and Label entries of Subviews. Each record holds only
 * optionals, plus a nested CodingKeys whose string_view constants give the exact JSON key for each
 * field. The decoders in LogoClass.cpp pass these constants to member lookup, so changing a
 * constant changes which key is read. Values stay as the text the document holds, with no numeric
 * or enum conversion. LogoClass::decode is the only entry point; the records themselves do no
 * checking.
 */
#pragma once

// The template document: an interface-builder view document turned into JSON, one per logo
// template. Attributes are keys starting with "_" holding strings (numbers too, as decimal text),
// child elements are objects and repeated children are lists. Every field at every level is
// optional; a missing key and null both leave it absent.
//
// A wrong JSON type anywhere fails the whole document, except inside the four lists marked "one
// object or a list": such a list that is neither one valid record nor a list of valid records is
// dropped on its own and the rest of the document still decodes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/DecodingError.h"

// The records are in a namespace of their own: their names (View, Label, Image, Color, ...) are the
// document's element names and mean something else in the canvas and the widget kit.
namespace templatedoc {

// The "deployment" child of Dependencies, with a single attribute kept as text.
struct Deployment {
  std::optional<std::string> identifier;

  // Keys are matched exactly, underscore included, so "identifier" without it is not read. Keys
  // that a record does not name are ignored rather than rejected.
  struct CodingKeys {
    static constexpr std::string_view identifier = "_identifier";
  };
};

struct PlugIn {
  std::optional<std::string> identifier;
  // The version is kept as the text written, such as "1.2", and is never parsed or compared.
  std::optional<std::string> version;

  struct CodingKeys {
    static constexpr std::string_view identifier = "_identifier";
    static constexpr std::string_view version = "_version";
  };
};

// One element of the capability list in Dependencies. It is reached only through a JSON array,
// since a lone capability object fails the document.
struct Capability {
  std::optional<std::string> name;
  std::optional<std::string> minToolsVersion;

  struct CodingKeys {
    static constexpr std::string_view name = "_name";
    static constexpr std::string_view minToolsVersion = "_minToolsVersion";
  };
};

// The document's "device" child. Its attributes are stored as given, with no check against any set
// of known values.
struct Device {
  std::optional<std::string> id;
  std::optional<std::string> orientation;
  std::optional<std::string> appearance;

  struct CodingKeys {
    static constexpr std::string_view id = "_id";
    static constexpr std::string_view orientation = "_orientation";
    static constexpr std::string_view appearance = "_appearance";
  };
};

// Both list rules meet here: deployment and plugIn are single objects, while capability must be an
// array.
struct Dependencies {
  std::optional<Deployment> deployment;
  std::optional<PlugIn> plugIn;
  // An empty JSON array gives an engaged empty vector, which is not the same as a missing key or
  // null.
  std::optional<std::vector<Capability>> capability;  // a list only

  struct CodingKeys {
    static constexpr std::string_view deployment = "deployment";
    static constexpr std::string_view plugIn = "plugIn";
    static constexpr std::string_view capability = "capability";
  };
};

// One custom font entry.
struct Array1 {
  // The "string" key has no leading underscore, yet it is still read as a JSON string or null,
  // like the attributes.
  std::optional<std::string> string;
  std::optional<std::string> key;

  struct CodingKeys {
    static constexpr std::string_view string = "string";
    static constexpr std::string_view key = "_key";
  };
};

struct CustomFonts {
  // For example, {"string": "A"} becomes a vector of one entry. [{"string": 3}] leaves the field
  // absent, and key still decodes.
  std::optional<std::vector<Array1>> array;  // one object or a list
  std::optional<std::string> key;

  struct CodingKeys {
    static constexpr std::string_view array = "array";
    static constexpr std::string_view key = "_key";
  };
};

// An element of the placeholder list in Objects. All four attributes are text, and _customClass is
// kept without being resolved to anything.
struct Placeholder {
  std::optional<std::string> placeholderIdentifier;
  std::optional<std::string> id;
  std::optional<std::string> userLabel;
  std::optional<std::string> customClass;

  struct CodingKeys {
    static constexpr std::string_view placeholderIdentifier = "_placeholderIdentifier";
    static constexpr std::string_view id = "_id";
    static constexpr std::string_view userLabel = "_userLabel";
    static constexpr std::string_view customClass = "_customClass";
  };
};

// A frame in design units, as decimal text.
struct Rect {
  // Values are not parsed: "24", "24.5" and "abc" are all kept as given, and any conversion
  // happens wherever they are read.
  std::optional<std::string> key;
  std::optional<std::string> x;
  std::optional<std::string> y;
  std::optional<std::string> width;
  std::optional<std::string> height;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view x = "_x";
    static constexpr std::string_view y = "_y";
    static constexpr std::string_view width = "_width";
    static constexpr std::string_view height = "_height";
  };
};

// This is View's mask. Label and ImageView use ImageViewAutoresizingMask instead, which has
// different flag keys.
struct ViewAutoresizingMask {
  std::optional<std::string> key;
  std::optional<std::string> widthSizable;
  std::optional<std::string> heightSizable;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view widthSizable = "_widthSizable";
    static constexpr std::string_view heightSizable = "_heightSizable";
  };
};

// Only the key and id attributes are kept.
struct ViewLayoutGuide {
  std::optional<std::string> key;
  std::optional<std::string> id;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view id = "_id";
  };
};

// Colour components from 0 to 1, as decimal text.
struct Color {
  std::optional<std::string> key;
  // Decoding neither checks the 0 to 1 range nor checks that each component is a number, so "2" or
  // "abc" pass unchanged.
  std::optional<std::string> red;
  std::optional<std::string> green;
  std::optional<std::string> blue;
  std::optional<std::string> alpha;
  std::optional<std::string> colorSpace;
  std::optional<std::string> customColorSpace;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view red = "_red";
    static constexpr std::string_view green = "_green";
    static constexpr std::string_view blue = "_blue";
    static constexpr std::string_view alpha = "_alpha";
    static constexpr std::string_view colorSpace = "_colorSpace";
    static constexpr std::string_view customColorSpace = "_customColorSpace";
  };
};

// This is also the type of Label's "nil" child, so both keep only a _key attribute.
struct FreeformSimulatedSizeMetrics {
  std::optional<std::string> key;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
  };
};

struct Point {
  // Like Rect, x and y stay as text and are not checked as numbers.
  std::optional<std::string> key;
  std::optional<std::string> x;
  std::optional<std::string> y;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view x = "_x";
    static constexpr std::string_view y = "_y";
  };
};

// Shared by ImageView and Label; each flag stays as its text rather than becoming a bool.
struct ImageViewAutoresizingMask {
  std::optional<std::string> key;
  std::optional<std::string> flexibleMaxX;
  std::optional<std::string> flexibleMaxY;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view flexibleMaxX = "_flexibleMaxX";
    static constexpr std::string_view flexibleMaxY = "_flexibleMaxY";
  };
};

// An image placed on the canvas; `image` names an image among the app's resources.
struct ImageView {
  // rect and autoresizingMask are child objects decoded as records, and the rest are attributes. A
  // present but empty "rect": {} yields an engaged Rect with every field absent.
  std::optional<Rect> rect;
  std::optional<ImageViewAutoresizingMask> autoresizingMask;
  std::optional<std::string> clipsSubviews;
  std::optional<std::string> userInteractionEnabled;
  std::optional<std::string> contentMode;
  std::optional<std::string> horizontalHuggingPriority;
  std::optional<std::string> verticalHuggingPriority;
  std::optional<std::string> fixedFrame;
  // Nothing in decoding checks this name against the Image entries in Resources.
  std::optional<std::string> image;
  std::optional<std::string> translatesAutoresizingMaskIntoConstraints;
  std::optional<std::string> id;

  struct CodingKeys {
    static constexpr std::string_view rect = "rect";
    static constexpr std::string_view autoresizingMask = "autoresizingMask";
    static constexpr std::string_view clipsSubviews = "_clipsSubviews";
    static constexpr std::string_view userInteractionEnabled = "_userInteractionEnabled";
    static constexpr std::string_view contentMode = "_contentMode";
    static constexpr std::string_view horizontalHuggingPriority = "_horizontalHuggingPriority";
    static constexpr std::string_view verticalHuggingPriority = "_verticalHuggingPriority";
    static constexpr std::string_view fixedFrame = "_fixedFrame";
    static constexpr std::string_view image = "_image";
    static constexpr std::string_view translatesAutoresizingMaskIntoConstraints =
        "_translatesAutoresizingMaskIntoConstraints";
    static constexpr std::string_view id = "_id";
  };
};

struct FontDescription {
  std::optional<std::string> key;
  std::optional<std::string> name;
  std::optional<std::string> family;
  std::optional<std::string> pointSize;

  struct CodingKeys {
    static constexpr std::string_view key = "_key";
    static constexpr std::string_view name = "_name";
    static constexpr std::string_view family = "_family";
    static constexpr std::string_view pointSize = "_pointSize";
  };
};

// A text placed on the canvas.
struct Label {
  // A type error anywhere below a label, for example "_pointSize": 12 in its fontDescription,
  // fails that label. Inside Subviews, that drops the whole label list.
  std::optional<Rect> rect;
  std::optional<ImageViewAutoresizingMask> autoresizingMask;
  std::optional<FontDescription> fontDescription;
  std::optional<Color> color;
  // Read from the key "nil", not "labelNil".
  std::optional<FreeformSimulatedSizeMetrics> labelNil;
  std::optional<std::string> opaque;
  std::optional<std::string> userInteractionEnabled;
  std::optional<std::string> contentMode;
  std::optional<std::string> horizontalHuggingPriority;
  std::optional<std::string> verticalHuggingPriority;
  std::optional<std::string> fixedFrame;
  std::optional<std::string> text;
  std::optional<std::string> textAlignment;
  std::optional<std::string> lineBreakMode;
  std::optional<std::string> baselineAdjustment;
  std::optional<std::string> adjustsFontSizeToFit;
  std::optional<std::string> translatesAutoresizingMaskIntoConstraints;
  std::optional<std::string> id;

  struct CodingKeys {
    static constexpr std::string_view rect = "rect";
    static constexpr std::string_view autoresizingMask = "autoresizingMask";
    static constexpr std::string_view fontDescription = "fontDescription";
    static constexpr std::string_view color = "color";
    static constexpr std::string_view labelNil = "nil";
    static constexpr std::string_view opaque = "_opaque";
    static constexpr std::string_view userInteractionEnabled = "_userInteractionEnabled";
    static constexpr std::string_view contentMode = "_contentMode";
    static constexpr std::string_view horizontalHuggingPriority = "_horizontalHuggingPriority";
    static constexpr std::string_view verticalHuggingPriority = "_verticalHuggingPriority";
    static constexpr std::string_view fixedFrame = "_fixedFrame";
    static constexpr std::string_view text = "_text";
    static constexpr std::string_view textAlignment = "_textAlignment";
    static constexpr std::string_view lineBreakMode = "_lineBreakMode";
    static constexpr std::string_view baselineAdjustment = "_baselineAdjustment";
    static constexpr std::string_view adjustsFontSizeToFit = "_adjustsFontSizeToFit";
    static constexpr std::string_view translatesAutoresizingMaskIntoConstraints =
        "_translatesAutoresizingMaskIntoConstraints";
    static constexpr std::string_view id = "_id";
  };
};

// The canvas elements. Both lists accept one object in place of a list.
struct Subviews {
  // The two lists are kept or dropped independently: a bad label list leaves imageView decoded.
  // Elements keep the order of the JSON array.
  std::optional<std::vector<ImageView>> imageView;  // one object or a list
  std::optional<std::vector<Label>> label;          // one object or a list

  struct CodingKeys {
    static constexpr std::string_view imageView = "imageView";
    static constexpr std::string_view label = "label";
  };
};

// The canvas root.
struct View {
  // Each child is a single object. A list in place of rect, for example, is a type mismatch that
  // fails the document.
  std::optional<Rect> rect;
  std::optional<ViewAutoresizingMask> autoresizingMask;
  std::optional<Subviews> subviews;
  std::optional<ViewLayoutGuide> viewLayoutGuide;
  std::optional<Color> color;
  std::optional<FreeformSimulatedSizeMetrics> freeformSimulatedSizeMetrics;
  std::optional<Point> point;
  std::optional<std::string> contentMode;
  std::optional<std::string> id;

  struct CodingKeys {
    static constexpr std::string_view rect = "rect";
    static constexpr std::string_view autoresizingMask = "autoresizingMask";
    static constexpr std::string_view subviews = "subviews";
    static constexpr std::string_view viewLayoutGuide = "viewLayoutGuide";
    static constexpr std::string_view color = "color";
    static constexpr std::string_view freeformSimulatedSizeMetrics = "freeformSimulatedSizeMetrics";
    static constexpr std::string_view point = "point";
    static constexpr std::string_view contentMode = "_contentMode";
    static constexpr std::string_view id = "_id";
  };
};

struct Objects {
  // Unlike the lists in Subviews, a lone placeholder object here fails the document with an
  // "Array" mismatch.
  std::optional<std::vector<Placeholder>> placeholder;  // a list only
  std::optional<View> view;

  struct CodingKeys {
    static constexpr std::string_view placeholder = "placeholder";
    static constexpr std::string_view view = "view";
  };
};

// One entry of the image list in Resources; width and height are text as written.
struct Image {
  std::optional<std::string> name;
  std::optional<std::string> width;
  std::optional<std::string> height;

  struct CodingKeys {
    static constexpr std::string_view name = "_name";
    static constexpr std::string_view width = "_width";
    static constexpr std::string_view height = "_height";
  };
};

struct Resources {
  // A single image object becomes a list of one. A list with one bad entry is dropped whole, while
  // Resources itself still decodes as present.
  std::optional<std::vector<Image>> image;  // one object or a list

  struct CodingKeys {
    static constexpr std::string_view image = "image";
  };
};

struct Document {
  // Children are decoded before attributes. When a child and an attribute are both malformed, the
  // child is the one reported.
  std::optional<Device> device;
  std::optional<Dependencies> dependencies;
  std::optional<CustomFonts> customFonts;
  std::optional<Objects> objects;
  std::optional<Resources> resources;
  std::optional<std::string> type;
  std::optional<std::string> version;
  std::optional<std::string> toolsVersion;
  std::optional<std::string> targetRuntime;
  std::optional<std::string> propertyAccessControl;
  std::optional<std::string> useAutolayout;
  std::optional<std::string> useTraitCollections;
  std::optional<std::string> useSafeAreas;
  std::optional<std::string> colorMatched;

  struct CodingKeys {
    static constexpr std::string_view device = "device";
    static constexpr std::string_view dependencies = "dependencies";
    static constexpr std::string_view customFonts = "customFonts";
    static constexpr std::string_view objects = "objects";
    static constexpr std::string_view resources = "resources";
    static constexpr std::string_view type = "_type";
    static constexpr std::string_view version = "_version";
    static constexpr std::string_view toolsVersion = "_toolsVersion";
    static constexpr std::string_view targetRuntime = "_targetRuntime";
    static constexpr std::string_view propertyAccessControl = "_propertyAccessControl";
    static constexpr std::string_view useAutolayout = "_useAutolayout";
    static constexpr std::string_view useTraitCollections = "_useTraitCollections";
    static constexpr std::string_view useSafeAreas = "_useSafeAreas";
    static constexpr std::string_view colorMatched = "_colorMatched";
  };
};

// The root record. The top-level JSON object holds the document under "document", and other
// top-level keys are ignored.
struct LogoClass {
  std::optional<Document> document;

  struct CodingKeys {
    static constexpr std::string_view document = "document";
  };

  // Decodes raw JSON bytes. "{}" succeeds with document absent, and "[]" or "5" fails as a type
  // mismatch naming LogoClass. Invalid JSON fails in the parser, and an exception thrown while
  // decoding comes back as an error with its message instead of propagating.
  static Decoded<LogoClass> decode(std::string_view bytes);
};

}  // namespace templatedoc
