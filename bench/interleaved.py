"""What the timing scripts share: a process's peak resident memory, and the interleaved runs
of their cases with the medians printed."""
import statistics


def peak_kb(pid):
    """The process's peak resident memory (VmHWM) in KB, or -1 once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


def run_and_print(cases, time_one, runs):
    """Runs each case once untimed (it fills the caches alike), then `runs` rounds of every
    case in turn. `time_one(case)` gives (ms, figure...). Prints one line per case: its
    name, the median and the fastest ms, then the median of each other figure."""
    for case in cases:
        time_one(case)
    results = {case[0]: [] for case in cases}
    for _ in range(runs):
        for case in cases:
            results[case[0]].append(time_one(case))
    for name, got in results.items():
        times = [run[0] for run in got]
        figures = [int(statistics.median(run[i] for run in got)) for i in range(1, len(got[0]))]
        print(name, f"{statistics.median(times):.2f}", f"{min(times):.2f}", *figures)
