#include "peer_parsers.h"

#include <litehtml.h>
#include <mycss/mycss.h>

namespace kzcss::bench {

bool HavePeers() { return true; }

size_t ParseWithLitehtml(const std::string& text) {
  litehtml::css sheet;
  std::shared_ptr<litehtml::document> noDocument;
  litehtml::media_query_list::ptr allMedia;
  sheet.parse_stylesheet(text.c_str(), "", noDocument, allMedia);
  return sheet.selectors().size();
}

size_t ParseWithMyCss(const std::string& text) {
  mycss_t* mycss = mycss_create();
  mycss_init(mycss);
  mycss_entry_t* entry = mycss_entry_create();
  mycss_entry_init(mycss, entry);
  mycss_parse(entry, MyENCODING_UTF_8, text.data(), text.size());
  mycss_stylesheet_t* sheet = mycss_entry_stylesheet(entry);
  const size_t found = sheet != nullptr ? 1 : 0;
  // The entry does not free the style sheet it made: without this every
  // parse left about 30 KB behind, several hundred megabytes in a run.
  if (sheet != nullptr) mycss_stylesheet_destroy(sheet, true);
  mycss_entry_destroy(entry, true);
  mycss_destroy(mycss, true);
  return found;
}

}  // namespace kzcss::bench
