// conversion sources are added beside this file.
