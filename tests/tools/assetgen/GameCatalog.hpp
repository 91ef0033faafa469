// The generator's catalog of this repository, built once for all the tests that walk it.
#pragma once

#include "Catalog.hpp"

namespace assetgen_test {

const assetgen::Catalog& gameCatalog();

}  // namespace assetgen_test
