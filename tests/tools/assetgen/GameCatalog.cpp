/*
 * Builds the catalog on the first call and returns that object afterwards.
 */
#include "GameCatalog.hpp"

namespace assetgen_test {

const assetgen::Catalog& gameCatalog() {
  static const assetgen::GenContext ctx(VARNEL_SOURCE_DIR);
  static const assetgen::Catalog c = assetgen::Catalog::build(ctx);
  return c;
}

}  // namespace assetgen_test
