/*
 * Decodes the catalogue list from JSON bytes through JsonReader: each of the document's three
 * lists of parent categories goes through decodeParentCategory, which decodes its categories
 * through decodeCategory. Every step returns false at its first fault and leaves that fault in
 * `error`, and the && chains stop there, so one bad entry anywhere fails the whole document.
 */
#include "models/CategoryModal.h"

#include "models/JsonReader.h"

namespace {

using Json = JsonReader::Json;

bool decodeCategory(Json& node, Category& out, DecodingError& error) {
  if (!JsonReader::expectObject(node, "Category", error)) return false;
  if (!JsonReader::requiredText(node, "catName", out.catName, error) ||
      !JsonReader::requiredText(node, "catTitle", out.catTitle, error)) {
    return false;
  }
  // A missing or null isNew leaves the field unset; any other value that is not a Boolean fails,
  // with the key added to the path.
  if (Json* isNew = JsonReader::member(node, "isNew"); isNew != nullptr && !isNew->is_null()) {
    if (!isNew->is_boolean()) {
      JsonReader::typeMismatch(error, "Bool", *isNew);
      error.within("isNew");
      return false;
    }
    out.isNew = isNew->get<bool>();
  }
  return JsonReader::requiredInteger(node, "count", out.count, error) &&
         JsonReader::requiredList(node, "order", out.order, error, [](Json& element, JSONAny& any, auto&) {
           any = JSONAny::decode(element);
           return true;
         });
}

bool decodeParentCategory(Json& node, ParentCategory& out, DecodingError& error) {
  // The categories go into a plain vector first and are assigned to the shared list only once
  // every field of the parent has decoded.
  std::vector<Category> categories;
  if (!(JsonReader::expectObject(node, "ParentCategory", error) &&
        JsonReader::requiredText(node, "categoryName", out.categoryName, error) &&
        JsonReader::requiredText(node, "categoryTitle", out.categoryTitle, error) &&
        JsonReader::requiredInteger(node, "ThumbnailHeight", out.thumbnailHeight, error) &&
        JsonReader::requiredInteger(node, "ThumbnailWidth", out.thumbnailWidth, error) &&
        JsonReader::requiredList(node, "categories", categories, error, decodeCategory)))
    return false;
  out.categories = std::move(categories);
  return true;
}

}  // namespace

Decoded<CategoryModal> CategoryModal::decode(std::string_view bytes) {
  return JsonReader::decodeDocument<CategoryModal>(
      bytes, "CategoryModal", [](Json& root, CategoryModal& modal, DecodingError& error) {
        return JsonReader::requiredList(root, "parentCategories", modal.parentCategories, error,
                                        decodeParentCategory) &&
               JsonReader::requiredList(root, "cutDesigns", modal.cutDesigns, error, decodeParentCategory) &&
               JsonReader::requiredList(root, "sublimationBackgrounds", modal.sublimationBackgrounds, error,
                                        decodeParentCategory);
      });
}
