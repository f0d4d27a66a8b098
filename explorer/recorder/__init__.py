"""The explorer's recorder, run inside gdb: explorer/record.py is its entry point."""
