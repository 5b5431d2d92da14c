/* The baseline of a one-epoch convert: the same job in plain C on ERFA's
 * eraStarpm, with the same files and the same flushes. It opens the figure
 * file, creates a hidden temporary file beside the line file and the error
 * log (locked), loads the catalogue's fixed columns with strtod, carries each
 * end star of each segment to the epoch, writes "%8.5f %8.4f %8.5f %8.4f"
 * lines, then fsyncs the temporary file, renames it over the line file and
 * fsyncs the folder. For the benchmarks only.
 *
 *   erfa_convert EPOCH [FIGURE LINES CATALOGUE]   (defaults as convert's) */

#include <erfa.h>
#include <erfam.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

enum { Slots = 10001 };
static const double CatalogueEpoch = 1991.5;

typedef struct {
  double ra, de, pmr, pmd, px, rv; /* ERFA's units: radians, rad/yr of ra, arcsec, km/s */
  int present;
} Star;

static Star stars[Slots];

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

/* Columns first..last (from 1) of line, trimmed, into out. */
static void Field(const char* line, size_t length, int first, int last, char* out) {
  size_t from = (size_t)first - 1, to = (size_t)last;
  if (to > length) to = length;
  if (from >= to) {
    out[0] = 0;
    return;
  }
  while (from < to && (unsigned char)line[from] <= 32) ++from;
  while (to > from && (unsigned char)line[to - 1] <= 32) --to;
  memcpy(out, line + from, to - from);
  out[to - from] = 0;
}

static double Number(const char* line, size_t length, int first, int last) {
  char text[64];
  Field(line, length, first, last, text);
  return text[0] ? strtod(text, NULL) : 0.0;
}

static void LoadCatalogue(const char* name) {
  FILE* file = fopen(name, "r");
  if (!file) Fail(name);
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length = getline(&line, &capacity, file); /* the header */
  const double masToRad = ERFA_DAS2R / 1000.0;
  while ((length = getline(&line, &capacity, file)) > 0) {
    const int hr = (int)Number(line, (size_t)length, 27, 30);
    if (hr < 1 || hr >= Slots) continue;
    Star* s = &stars[hr];
    s->ra = Number(line, (size_t)length, 49, 60) * ERFA_DD2R;
    s->de = Number(line, (size_t)length, 62, 73) * ERFA_DD2R;
    s->pmr = Number(line, (size_t)length, 82, 89) * masToRad / cos(s->de);
    s->pmd = Number(line, (size_t)length, 91, 98) * masToRad;
    s->px = Number(line, (size_t)length, 75, 80) / 1000.0;
    s->rv = Number(line, (size_t)length, 127, 133);
    s->present = 1;
  }
  free(line);
  fclose(file);
}

/* The star of a figure field at the epoch, in hours and degrees. */
static int AtEpoch(int hr, double date1, double date2, double* hours, double* degrees) {
  if (hr < 1 || hr >= Slots || !stars[hr].present) return 0;
  const Star* s = &stars[hr];
  double ra, de, pmr, pmd, px, rv;
  eraStarpm(s->ra, s->de, s->pmr, s->pmd, s->px, s->rv, 2400000.5,
            2451545.0 + (CatalogueEpoch - 2000.0) * 365.25 - 2400000.5, date1, date2, &ra, &de,
            &pmr, &pmd, &px, &rv);
  *hours = eraAnp(ra) * ERFA_DR2D / 15.0;
  *degrees = de * ERFA_DR2D;
  return 1;
}

int main(int argc, char** argv) {
  const double epoch = argc > 1 ? strtod(argv[1], NULL) : 2000.0;
  const char* figureName = argc > 2 ? argv[2] : "DefaultConstL.txt";
  const char* lineName = argc > 3 ? argv[3] : "DefaultConstL.cln";
  const char* catalogueName = argc > 4 ? argv[4] : "vlt_xhip_hr.dat";

  FILE* figure = fopen(figureName, "r");
  if (!figure) Fail(figureName);
  char temp[4096];
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != (ssize_t)sizeof random) Fail("getrandom");
  snprintf(temp, sizeof temp, ".%s.%02x%02x%02x.tmp", lineName, random[0], random[1], random[2]);
  const int lineFd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (lineFd < 0) Fail(temp);
  FILE* lines = fdopen(lineFd, "w");
  const int logFd = open("Error.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (logFd < 0 || flock(logFd, LOCK_EX | LOCK_NB) != 0 || ftruncate(logFd, 0) != 0)
    Fail("Error.txt");
  FILE* log = fdopen(logFd, "w");
  LoadCatalogue(catalogueName);

  const double date2 = 2451545.0 + (epoch - 2000.0) * 365.25 - 2400000.5;
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length;
  int missing = 0;
  while ((length = getline(&line, &capacity, figure)) >= 0) {
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
    ssize_t used = 0;
    while (used < length && (unsigned char)line[used] <= 32) ++used;
    if (used == length || line[0] == ';') continue; /* blank or comment */
    char first[8], second[8];
    Field(line, (size_t)length, 6, 10, first);
    Field(line, (size_t)length, 13, 17, second);
    double h1, d1, h2, d2;
    if (!AtEpoch(atoi(first), 2400000.5, date2, &h1, &d1)) {
      fprintf(log, "HR%s not in Hipparcos, ignoring this point.\n", first);
      ++missing;
    } else if (!AtEpoch(atoi(second), 2400000.5, date2, &h2, &d2)) {
      fprintf(log, "HR%s not in Hipparcos, ignoring this point.\n", second);
      ++missing;
    } else {
      fprintf(lines, "%8.5f %8.4f %8.5f %8.4f\n", h1, d1, h2, d2);
    }
  }
  free(line);
  fclose(figure);
  if (fflush(lines) != 0 || fsync(lineFd) != 0 || fclose(lines) != 0) Fail(temp);
  if (fclose(log) != 0) Fail("Error.txt");
  if (rename(temp, lineName) != 0) Fail(lineName);
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || fsync(folder) != 0) Fail(".");
  close(folder);
  puts(missing == 0 ? "Completed!" : "Error! see Error.txt");
  return missing == 0 ? 0 : 3;
}
