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
