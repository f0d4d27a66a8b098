"""The limits a run is held to, and the exception that says one was reached."""

# What a run may use, each named in the trace's end when it is reached.
LIMITS = {"cpuSeconds": 5, "memoryBytes": 256 * 1024 * 1024, "steps": 5000, "outputBytes": 1024 * 1024,
          "wallSeconds": 30, "stackBytes": 8 * 1024 * 1024}


class Limit(Exception):
    """A limit of the run was reached: its key in the trace's limits and its words."""

