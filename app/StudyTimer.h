#pragma once
// Counts the time the child spends in the app into the running child's
// records (progress/StudyClock), for the parent's corner. Every half minute
// of the frame loop's time counts while the child is at it: when a touch
// began in that half minute or the one before, so a child who walked away
// stops counting within a minute. In the background the frame loop stops,
// and the count with it. While the profile picker or the add/edit screen
// shows nobody is at it: no child's time is counted, and what a child did
// before it does not count for the one chosen next.

class StudyTimer {
public:
    /// Seconds between two counts.
    static constexpr float kInterval = 30;

    /// Starts counting for the rest of the run (a second call starts afresh).
    static void start();

    /// What one tick adds, given whether a touch began in this interval and
    /// in the one before: kInterval seconds or none.
    static int secondsFor(bool touchedNow, bool touchedBefore);

    /// Held by a scene where no child is at it: nothing is counted while
    /// one lives, and counting starts afresh when the last goes.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };
};
