// Every window object of the model, loaded or not (the loaded ones are
// LoadedForms, form.h): a front end's scripted person finds a window by its
// name through it, as a person finds it through the program's menus.
#pragma once

#include <string_view>

namespace bp {

class Form;

// The window of that name (letter case ignored) among those built so far
// and not yet destroyed, nullptr when none.
Form* FormOfName(std::string_view name);

}  // namespace bp
