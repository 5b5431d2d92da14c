"""One benchmark's JSON for the table, as the rows of each read it."""

import json
import os


def measured(folder, name, key, figure, row):
    """The results in folder/name, or None after a row saying that figure was
    not measured (no such file, no JSON, or no key in it)."""
    try:
        with open(os.path.join(folder, name)) as f:
            results = json.load(f)
    except (OSError, ValueError) as exc:
        results = {"error": str(exc)}
    if key not in results:
        row(f"{figure} ({name})", "not measured", results.get("error", ""), "", "", "")
        return None
    return results
