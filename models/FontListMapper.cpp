/*
 * Decodes a font list from JSON bytes: the root's FontsCateegories list goes through
 * decodeFontsCateegory, whose fontList goes through decodeFontList, each requiring its two string
 * fields. The && chains stop at the first fault and leave it in `error`, so one bad font fails the
 * whole decode.
 */
#include "models/FontListMapper.h"

#include "models/JsonReader.h"

namespace {

using Json = JsonReader::Json;

bool decodeFontList(Json& node, FontList& out, DecodingError& error) {
  return JsonReader::expectObject(node, "FontList", error) &&
         JsonReader::requiredText(node, "fontName", out.fontName, error) &&
         JsonReader::requiredText(node, "fontTitle", out.fontTitle, error);
}

bool decodeFontsCateegory(Json& node, FontsCateegory& out, DecodingError& error) {
  return JsonReader::expectObject(node, "FontsCateegory", error) &&
         JsonReader::requiredText(node, "fontName", out.fontName, error) &&
         JsonReader::requiredText(node, "fontTitle", out.fontTitle, error) &&
         JsonReader::requiredList(node, "fontList", out.fontList, error, decodeFontList);
}

}  // namespace

Decoded<FontListMapper> FontListMapper::decode(std::string_view bytes) {
  return JsonReader::decodeDocument<FontListMapper>(
      bytes, "FontListMapper", [](Json& root, FontListMapper& mapper, DecodingError& error) {
        // The key must match the document's spelling exactly.
        return JsonReader::requiredList(root, "FontsCateegories", mapper.fontsCateegories, error,
                                        decodeFontsCateegory);
      });
}
