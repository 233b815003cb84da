#pragma once

#include <sys/types.h>

#include <filesystem>

/// Each topic runs in a process of its own, which leads a process group of its own and keeps its temporary files in a
/// folder of its own: whatever the topic starts (X servers, the bare program, the game) belongs to the group, and
/// everything in the group ends with the topic, on every way out.
namespace bench::apart {

/// Call once, first: SIGINT, SIGTERM and SIGHUP then end the running topic's group and its folder before the bench
/// ends by the same signal, and the bench takes up the orphans of a topic, so that it can wait for them.
void StopOnSignals();

/// A topic's process, forked from the bench.
class Group {
public:
    /// Forks. The topic's own process returns from here with InTopic() true, in its group, with TMPDIR in the group's
    /// folder; it ends its group when the bench dies.
    Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    /// In the bench: ends every process left in the group (SIGTERM, then SIGKILL after a while), waits for them and
    /// removes the folder.
    ~Group();

    bool InTopic() const { return leader_ == 0; }

    /// In the bench: waits until the topic's own process has ended, and gives its wait status. When a signal stopped
    /// the bench meanwhile, ends the group and the bench by it instead.
    int Wait();

private:
    void End();

    std::filesystem::path folder_;
    pid_t leader_ = -1;
    bool ended_ = false;
};

}  // namespace bench::apart
