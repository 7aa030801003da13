// The main window's input form and its commands: field access, the form's texts read from and
// written to the fields (which show the project document's form), "Calculate & review" and
// "Reset example". The last calculation lives in App (app.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/form.h"
#include "app/project_document.h"
#include "win_app/control_ids.h"
#include "win_app/platform.h"

namespace win_app {

// The control ID of app::FORM_FIELDS[index]: the fields' IDs follow their screen order.
[[nodiscard]] constexpr int form_field_id(std::size_t index) { return NOZZLE_SIZES_ID + static_cast<int>(index); }
static_assert(form_field_id(app::FORM_FIELDS.size() - 1) == PROJECT_NAME_ID, "one ID for each field, in order");

inline constexpr std::string_view INPUT_ERROR_CAPTION = "Check the engineering inputs";

// The main window, or nullptr before it exists.
[[nodiscard]] HWND main_window_handle();

// Field access by control ID on the main window. A field that does not exist (no main
// window yet) fails with a sentence saying so.
[[nodiscard]] std::string field_text(int control_id);
void set_field_text(int control_id, std::string_view text);

// Message boxes owned by the main window, or by no window before it exists.
void show_information(std::string_view text, std::string_view caption);

// The thirteen fields' texts as the document and the readers hold them: in US oilfield units,
// whatever set the fields show (a number typed in another converted exactly; one the document
// holds kept in the document's text). And their replacement: the texts shown in the main
// window's set (only the fields whose text differs; while the model gives the losses, its three
// loss fields keep what they show until the next calculation).
[[nodiscard]] app::FormTexts form_texts();
void show_form_texts(const app::FormTexts& texts);
// The oilfield text of app::FORM_FIELDS[index] as its box shows it in the main window's set: a
// number in the set's unit ("500" gpm as "1892.705892" L/min), other text as it is.
[[nodiscard]] std::string field_box_text(std::size_t index, const std::string& oilfield_text);
// What the user typed into the fields, given to the project document as the main window's own
// change; the document's form, which is then the fields' texts. While the losses come from the
// circulating system, the three loss fields show the model's and the document keeps the
// entered ones.
app::FormTexts form_texts_into_document();
// The texts form_texts_into_document would give the document, without giving them.
[[nodiscard]] app::FormTexts entered_form_texts();
// Whether the project has changed since it was opened or saved: in the document, or in fields
// the document has not yet been given.
[[nodiscard]] bool project_changed_since_saved();
// Whether the project's losses come from its circulating system.
[[nodiscard]] bool losses_from_model();
// The choice of losses as the project allows and holds it: both radio buttons greyed without a
// circulating system; the loss fields greyed and read-only while the model gives them.
void show_losses_source();
// The fields, given to the document, read as app::read_form_texts reads them.
[[nodiscard]] app::FormInputs read_form();

// "Calculate & review": reads the form, calculates (with the model's losses at the form's flow
// and mud weight when the project takes them from its circulating system, which the three loss
// fields then show to one decimal), fills panes 300 to 302. On failure the panes keep their
// texts and a CommandFailure captioned INPUT_ERROR_CAPTION says why.
void calculate_and_display();
// The form in another unit set: the labels that name a unit, every box (one that shows the
// document's number shows it as Load would, one typed into keeps its number converted, text
// that is no number stays), the model's greyed losses and the three panes, drawn again from
// the calculation they show: no calculation, no number changed.
void show_form_in_units(core::UnitSet set);
// "Reset example": the built-in example as the project, the default texts in every field and
// no circulating system (the built-in example saves without one; an open circulating-system
// window shows the example well again), then a silent calculation; the project then has no
// file and nothing unsaved.
void reset_example();
// "Load" and "Reset example": the project replaced as a whole, after what the fields hold was
// given to the document, so every field follows even where the document had not yet seen an
// edit.
void replace_project(const app::Project& project);

}  // namespace win_app
