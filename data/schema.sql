-- The data file of Kestrava 2: every table and saved query the program reads.
-- The build turns this file into the blank kvb2.kvb that ships beside the program;
-- the program itself never creates a table or a view.
--
-- Conventions: dates are 'yyyy-MM-dd' text, date-times 'yyyy-MM-dd HH:mm:ss'
-- (local wall-clock time), NULL for none; booleans 0/1; money is an integer
-- count of ten-thousandths of a unit. Text lookups that ignore case use NOCASE.

PRAGMA application_id = 1263950386;   -- 'KV2B'
PRAGMA user_version = 1;

CREATE TABLE tblCGs (
  CG1Name        TEXT    NOT NULL DEFAULT '' COLLATE NOCASE,
  CG2Name        TEXT    NOT NULL DEFAULT '' COLLATE NOCASE,
  CG1ColorCode   INTEGER NOT NULL DEFAULT 1,
  CG2ColorCode   INTEGER NOT NULL DEFAULT 2,
  SplitColorCode INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tblCGSchedule (
  date         TEXT    NOT NULL PRIMARY KEY,
  CG           INTEGER NOT NULL CHECK (CG BETWEEN 1 AND 3),
  CG1SplitTime INTEGER NOT NULL CHECK (CG1SplitTime BETWEEN 0 AND 96)
);

CREATE TABLE tblEvents (
  EventID       TEXT    NOT NULL PRIMARY KEY,
  EventName     TEXT    NOT NULL DEFAULT '',
  eventdate     TEXT,
  AlarmDateTime TEXT,
  AlarmYN       INTEGER NOT NULL DEFAULT 0,
  alarmonly     INTEGER NOT NULL DEFAULT 0,
  publicevent   INTEGER NOT NULL DEFAULT 0,
  EventNotes    TEXT
);
CREATE INDEX idxEventsDate ON tblEvents (eventdate);
-- The alarm timer's check: armed alarms by due time.
CREATE INDEX idxEventsArmed ON tblEvents (AlarmDateTime) WHERE AlarmYN <> 0;

CREATE TABLE tblJournal (
  JID       INTEGER PRIMARY KEY AUTOINCREMENT,
  JDate     TEXT NOT NULL,
  JCategory TEXT NOT NULL DEFAULT 'General' COLLATE NOCASE,
  JEntry    TEXT NOT NULL DEFAULT ''
);
CREATE INDEX idxJournalDate ON tblJournal (JDate);

CREATE TABLE tblJournalCategories (
  CategoryName TEXT NOT NULL COLLATE NOCASE
);

CREATE TABLE tblJournalTemp (
  JDate     TEXT,
  JCategory TEXT COLLATE NOCASE,
  JEntry    TEXT
);

CREATE TABLE tblExpenses (
  ExpID          INTEGER PRIMARY KEY AUTOINCREMENT,
  expdate        TEXT    NOT NULL,
  expdescription TEXT    NOT NULL DEFAULT '' COLLATE NOCASE,
  expamount      INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxExpensesDate ON tblExpenses (expdate);

CREATE TABLE tblMileage (
  mEntryID          INTEGER PRIMARY KEY AUTOINCREMENT,
  mentrydate        TEXT NOT NULL,
  mentrydescription TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
  mentrymiles       REAL NOT NULL DEFAULT 0
);
CREATE INDEX idxMileageDate ON tblMileage (mentrydate);

CREATE TABLE tblToDoList (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  Name      TEXT    NOT NULL DEFAULT '' COLLATE NOCASE,
  duedate   TEXT    NOT NULL DEFAULT '2099-01-01',
  Priority  TEXT    NOT NULL DEFAULT ' ',  -- a no-break space: no priority
  notes     TEXT    NOT NULL DEFAULT ' ',
  completed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxToDoDue ON tblToDoList (duedate);

CREATE TABLE tblAddressBook (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  keystring      TEXT,
  firstname      TEXT COLLATE NOCASE,
  middlename     TEXT COLLATE NOCASE,
  lastname       TEXT COLLATE NOCASE,
  company        TEXT COLLATE NOCASE,
  streetaddress  TEXT COLLATE NOCASE,
  StreetAddress2 TEXT COLLATE NOCASE,
  city           TEXT COLLATE NOCASE,
  State          TEXT COLLATE NOCASE,
  Zip            TEXT COLLATE NOCASE,
  country        TEXT COLLATE NOCASE,
  homephone      TEXT,
  workphone      TEXT,
  cellphone      TEXT,
  pager          TEXT,
  email          TEXT COLLATE NOCASE,
  birthday       TEXT,
  anniversary    TEXT,
  notes          TEXT
);

CREATE TABLE tblBDAlarms (
  BDID              TEXT NOT NULL PRIMARY KEY,
  Name              TEXT,
  BD_Month          TEXT,
  BD_Day            TEXT,
  nextalarmdatetime TEXT
);

CREATE TABLE tblAVAlarms (
  AVID              TEXT NOT NULL PRIMARY KEY,
  Name              TEXT,
  AV_Month          TEXT,
  AV_Day            TEXT,
  nextalarmdatetime TEXT
);
-- The alarm timer's birthday and anniversary checks.
CREATE INDEX idxBDAlarmsNext ON tblBDAlarms (nextalarmdatetime);
CREATE INDEX idxAVAlarmsNext ON tblAVAlarms (nextalarmdatetime);

CREATE TABLE tblChildInfo (
  FullName     TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
  geninfo      TEXT NOT NULL DEFAULT '',
  schoolinfo   TEXT NOT NULL DEFAULT '',
  scheduleinfo TEXT NOT NULL DEFAULT '',
  medinfo      TEXT NOT NULL DEFAULT ''
);

-- Saved queries.
CREATE VIEW qryCGPeriodTime AS
  SELECT date AS Date, CG1SplitTime AS CG1TotalTime, 96 - CG1SplitTime AS CG2TotalTime
  FROM tblCGSchedule;

CREATE VIEW qryBDLookup AS
  SELECT ID, firstname, lastname, birthday,
         CAST(substr(birthday, 6, 2) AS INTEGER) AS BDMonthPart,
         CAST(substr(birthday, 9, 2) AS INTEGER) AS BDDayPart
  FROM tblAddressBook
  WHERE birthday IS NOT NULL AND birthday <> '';

CREATE VIEW qryAVLookup AS
  SELECT ID, firstname, lastname, anniversary,
         CAST(substr(anniversary, 6, 2) AS INTEGER) AS AVMonthPart,
         CAST(substr(anniversary, 9, 2) AS INTEGER) AS AVDayPart
  FROM tblAddressBook
  WHERE anniversary IS NOT NULL AND anniversary <> '';

CREATE VIEW qryEventAlarms AS
  SELECT EventID, EventName, AlarmDateTime, alarmonly
  FROM tblEvents
  WHERE AlarmYN <> 0;

CREATE VIEW qryJournalCategoriesSorted AS
  SELECT CategoryName FROM tblJournalCategories ORDER BY CategoryName COLLATE NOCASE;

CREATE VIEW qryJEntryDates AS SELECT JDate FROM tblJournal;
CREATE VIEW qryJEntryDatesTemp AS SELECT JDate FROM tblJournalTemp;
CREATE VIEW qryExpDates AS SELECT expdate AS MyDate FROM tblExpenses;
CREATE VIEW qryMileDates AS SELECT mentrydate AS MEntryDate FROM tblMileage;

-- The one caregiver pair the program expects.
INSERT INTO tblCGs (CG1Name, CG2Name, CG1ColorCode, CG2ColorCode) VALUES ('Caregiver 1', 'Caregiver 2', 1, 2);
