// The English texts of the shipped scripts. For another language, copy this file to ZVStr<code>.js and translate it.

// What is being checked. %s is the field's name.
var IDS_SUBJECT_FIELD = 'The value of the field "%s"';
var IDS_SUBJECT_NO_FIELD = "The value";

// Why it is refused. The first %s is one of the two texts above.
var IDS_EXPECTED_NUMBER = "%s must be a number, such as %s.";
var IDS_EXPECTED_DATE = "%s must be a date in the form %s.";
var IDS_EXPECTED_TIME = "%s must be a time in the form %s.";
var IDS_EXPECTED_PATTERN = "%s must have the form %s.";
var IDS_EXPECTED_BETWEEN = "%s must be a number from %s to %s.";
var IDS_EXPECTED_AT_LEAST = "%s must be a number that is at least %s.";
var IDS_EXPECTED_AT_MOST = "%s must be a number that is at most %s.";

// Speech cues. One that is empty is not spoken.

// %s is the document's title.
var IDS_SPEECH_DOC_OPEN = "Opened %s. Press Tab to go to the first field.";
var IDS_SPEECH_DOC_CLOSE = "Closed %s.";
var IDS_SPEECH_DOC_ACTIVE = "Now in %s.";
var IDS_SPEECH_DOC_PRINT = "Printed %s.";
var IDS_SPEECH_DOC_SAVE = "Saved %s.";
var IDS_SPEECH_PAGE_NUM = "Page %d of %d.";
var IDS_SPEECH_FIELDS_NONE = "This page has no fields to fill in.";

// The first %s is the field's name, the second its value, and a third what this button stands for.
var IDS_SPEECH_BUTTON = "%s, button. Space presses it.";
var IDS_SPEECH_CHECKBOX_ON = "%s, check box, checked. Space clears it.";
var IDS_SPEECH_CHECKBOX_OFF = "%s, check box, not checked. Space checks it.";
var IDS_SPEECH_COMBOBOX = "%s, drop-down list. %s. Choose with the up and down arrows.";
var IDS_SPEECH_COMBOBOX_EDITABLE = "%s, drop-down list. %s. Type, or choose with the up and down arrows.";
var IDS_SPEECH_LISTBOX = "%s, list. %s. Choose with the up and down arrows.";
var IDS_SPEECH_RADIOBUTTON_SAME = "%s, radio button %s, selected.";
var IDS_SPEECH_RADIOBUTTON_DIFFERENT = "%s is set to %s. Space selects %s.";
var IDS_SPEECH_SIGNATURE_UNSIGNED = "%s, signature field, not signed.";
var IDS_SPEECH_SIGNATURE_SIGNED = "%s, signature field, signed. %s";
var IDS_SPEECH_TEXT = "%s, text field. %s";
var IDS_SPEECH_TEXT_EMPTY = "%s, text field, empty.";
// The field's kind, its name and its value.
var IDS_SPEECH_UNKNOWN = "A field of the kind %s: %s. %s";

// An alert: its icon before its text, its buttons after it, and in the end the button that was pressed.
var IDS_SPEECH_ALERTICON_ERROR = "Error.";
var IDS_SPEECH_ALERTICON_WARNING = "Warning.";
var IDS_SPEECH_ALERTICON_QUESTION = "Question.";
var IDS_SPEECH_ALERTICON_STATUS = "Note.";
var IDS_SPEECH_ALERTTYPE_OK = "Press Return to go on.";
var IDS_SPEECH_ALERTTYPE_OKCANCEL = "Press Return for OK, or Escape to cancel.";
var IDS_SPEECH_ALERTTYPE_YESNO = "Press Y for yes, or N for no.";
var IDS_SPEECH_ALERTTYPE_YESNOCANCEL = "Press Y for yes, N for no, or Escape to cancel.";
var IDS_SPEECH_ALERTBUTTON_ERROR = "The message could not be shown.";
var IDS_SPEECH_ALERTBUTTON_OK = "OK.";
var IDS_SPEECH_ALERTBUTTON_CANCEL = "Cancelled.";
var IDS_SPEECH_ALERTBUTTON_NO = "No.";
var IDS_SPEECH_ALERTBUTTON_YES = "Yes.";
