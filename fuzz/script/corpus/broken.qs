wait 1
tap "unterminated
