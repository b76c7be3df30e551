// Company files: creating one with what a new company of its edition holds
// (accounts, sales-tax codes and items, preferences), and switching the
// edition of an existing one.
#pragma once

#include <string>
#include <string_view>

#include "platform/qbhost/store.h"

namespace bp::qbhost {

// Creates a company file. Throws StoreError (file exists, cannot be written)
// or std::invalid_argument (unknown edition).
Store CreateCompany(const std::string& path, std::string_view edition, std::string_view company_name);

// Switches the edition the company answers as. Throws std::invalid_argument.
void SetEdition(Store& store, std::string_view edition);

}  // namespace bp::qbhost
