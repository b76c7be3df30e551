// Company files: creating one with what a new company of its edition holds
// (accounts, sales-tax codes and items, preferences), and switching the
// edition of an existing one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/qbhost/store.h"

namespace bp::qbhost {

// Creates a company file; `finish` (when given) sets what the creator asks
// for before the file takes its name. The file appears whole or not at
// all. Throws StoreError (file exists, cannot be written) or
// std::invalid_argument (unknown edition).
Store CreateCompany(const std::string& path, std::string_view edition, std::string_view company_name,
                    const std::function<void(Store&)>& finish = {});

// Switches the edition the company answers as. Throws std::invalid_argument.
void SetEdition(Store& store, std::string_view edition);

// The company switches a test or a user can set at creation and later:
// "sales-tax" on|off, "file-mode" single|multi, "sample" on|off.
// Throws std::invalid_argument for an unknown option or value.
void SetCompanyOption(Store& store, std::string_view option, std::string_view value);

// True when the option is known (and, when `value` is given, takes it).
bool IsCompanyOption(std::string_view option, std::string_view value = {});

// The option names, for usage texts.
inline constexpr std::string_view kCompanyOptions = "sales-tax on|off, file-mode single|multi, sample on|off";

}  // namespace bp::qbhost
