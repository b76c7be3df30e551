// The splash window and the about box.
#pragma once

namespace bp {

// The about box's load: program facts, registered owner and organisation,
// the open company's file sizes (with warnings when large) and host facts.
void AboutLoad();

// Binds the splash window's and the about box's events and the Help menu's About.
void BindSplashAndAbout();

}  // namespace bp
