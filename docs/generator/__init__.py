"""What docs/generate.py writes, one module to each concern; each module's
docstring is its contract in one line."""
