// The two early editions: the entry dialogue straight into the archive and
// the two menus around it. Each deliverable picks its edition.
#pragma once

namespace early {

// roster_entry: key-driven menu, 220-byte records.
// roster_first: one typed number, 216-byte records.
enum edition { entry_edition, first_edition };

// First: the entry dialogue of both editions (entry_dialogue.cpp); students
// typed one at a time into `stu`, each appended to the archive, until the
// operator declines to go on.
void First(edition ed);
// welcome: the edition's menu.
void welcome(edition ed);
// exit: roster_entry's farewell, the banner without its leading empty lines.
void exit();
// roster_first's items 2 to 4, never built.
void Second();
void Third();
void Fourth();

// The key-driven menu loop, repeated until Esc; returns the exit status.
int run_key_menu(edition ed);
// The menu shown once and one typed choice; returns the exit status.
int run_number_menu(edition ed);

} // namespace early
