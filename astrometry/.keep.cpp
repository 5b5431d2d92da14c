// astrometry sources are added beside this file.
