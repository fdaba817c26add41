/*
 * Holds the fixed Dutch texts that the program shows or writes, grouped by the part that uses
 * them, and an index that pairs each text with its name. A text with %% is a template:
 * FillPlaceholders puts the caller's values in the slots, so the number and order of the slots
 * must agree with each call. The texts are arrays and not pointers, because the index takes their
 * length with sizeof. A new text needs its definition here, a row in the table at the end and a
 * declaration that other files can see.
 */
#include "model/Catalogus.h"

// Written by hand, not generated: keep the texts byte for byte as they are,
// typos and trailing blanks included; stored files and peers compare against
// them. tests/data/catalogus.txt holds a copy that the tests check each
// text against.

namespace Cat {

// Package analysis
const char UrenWijzigingIndelingVerwijderd[] =
    "Pas op! Wijziging in het urenaantal van een vak\n"
    "maakt dat de indeling bij een aantal leerlingen niet\n"
    "meer correct is. Daartoe moest een clusterindeling\n"
    "verwijderd worden. Het betreft onderstaande leerlingen:\n"
    "\n";
// Not the same text as Enzovoorts further down, which has a capital, an extra s and a second
// sentence. Swapping them changes what the user reads.
const char Enzovoort[] = "enzovoort";
// One slot, the weekly maximum. %% touches the next word, so a blank between them has to come with
// the value: 40 with a trailing blank reads "40 uren".
const char TeVeelUrenPerWeek[] =
    "Er zijn leerlingen geconstateerd met meer dan het maximale aantal van %%uren per week. "
    "Raadpleeg uw leverancier! U hebt een aangepaste versie van VORN2 nodig.";
// One slot, the maximum number of subjects that are not taught to the whole class. As above, the
// blank after the number has to come with the value.
const char TeVeelNietKlassikaleVakken[] =
    "Er zijn leerlingen geconstateerd met meer dan %%niet-klassikale vakken. Raadpleeg uw "
    "leverancier! U hebt een aangepaste versie van VORN2 nodig.";

// Assignment of all students
const char StamklasKoppelingNietInOrde[] =
    "Er is iets niet in orde met uw koppeling van stamklassen aan het vak %%. Niet alle "
    "leerlingen hebben dit vak, of het aantal groepen van dit vak komt niet overeen met het "
    "aantal stamklassen.";
// A progress line without slots; the three dots are plain full stops, not a single ellipsis
// character.
const char BepaaltAantalIndelingen[] =
    "Vorn2 bepaalt het aantal mogelijke indelingen bij elke leerling...";
// The blanks before the line feeds and the three blanks that open each following line are part of
// the text. Reflowing the source must leave them alone.
const char IndelingZoekenDuurtLang[] =
    "Er wordt een indeling gezocht, even geduld a.u.b. ...\n"
    "   Wanneer u de tijd hebt om deze tekst te lezen duurt het \n"
    "   indelen (te) lang; u heeft vrij veel lesgroepen en elke \n"
    "   leerling heeft zeer veel indeelmogelijkheden.\n"
    "   Het is dan te overwegen om Vorn2 te laten werken in de \n"
    "   'Turbo' modus, zeker wanneer u de schemamaker of de \n"
    "   restclusterkoppelaar aan het werk gaat zetten. Ga in het \n"
    "   basisscherm naar Schema - Opties. U vindt daar onder meer \n"
    "   uitleg over de Turbo modus.";
// One slot, the waiting time that has passed. The text names no unit, so the value must carry its
// own.
const char OverNaarTurboModus[] =
    "Vorn2 schakelt over naar 'turbo-modus' omdat de wachttijd (%%) verstreken is.";
// The phase texts exist in a plain and a turbo form, each a whole text. They cannot be made from
// one another by adding a word, because the plain forms have a blank before the dots and the turbo
// forms have none.
const char EersteRondeIndelingen[] = "Eerste ronde indelingen ...";
const char Optimalisatie[] = "Optimalisatie ...";
const char EersteRondeIndelingenTurbo[] = "Eerste ronde indelingen (turbo)...";
const char OptimalisatieTurbo[] = "Optimalisatie (turbo)...";
// This second round has a turbo form only; there is no plain counterpart among the phase texts.
const char TweedeRondeOptimalisatieTurbo[] = "Tweede ronde optimalisatie (turbo)...";

// Optimum search
const char TeVeelIndelingenLeerling[] =
    "Het aantal mogelijke indelingen van leerling %% is meer dan %%. Alleen de eerste %% "
    "worden weergegeven.";

// Department data model
const char StamklassenMaxClusterlijnen[] =
    "Het aantal stamklassen kan niet groter zijn dan het aantal clusterlijnen.";
// Two slots, the present count and then the wanted one: SetAantalStamklassen passes 5 and 3 when a
// department with five home classes is to go to three and a mark stands in the way.
const char StamklassenNietVerlagen[] =
    "Het aantal stamklassen kan niet verlaagd worden van %% naar %%, omdat er eisen gesteld "
    "zijn aan de stamklassen (lege doorsneden of identieke groepen).";

// Student
const char StamklasPlaatsingNietMogelijk[] =
    "Plaatsing van %% in stamklas nummer %% is niet mogelijk omdat \n"
    "het aantal stamklassen niet groter mag zijn dan het aantal clusterlijnen. \n"
    "Deze wordt nu geplaatst in stamklas nummer %%.";
// Three slots: the student, the subject and the cluster number that is lost. The final 0 is fixed
// text and means that the student has no cluster for the subject any more.
const char VakClusterWordtNul[] = "Bij %% vak: %% cluster %% wordt 0";

// Link table
const char MaxKoppelingen[] = "Het maximale aantal koppelingen is %%. Raadpleeg uw leverancier.";
// Has no slot, unlike MaxKoppelingen, which names the limit.
const char TeVeelKoppelingenNodig[] = "Er zijn meer koppelingen nodig dan het maximale aantal.";

// Teacher and room placement solver
const char EvenGeduldToewijzing[] =
    "Even geduld a.u.b., toewijzing %%. Druk op <Esc> om te onderbreken";
// The colon belongs to the text and follows the number directly; there is no closing blank, so
// whatever comes next must bring one.
const char VakNummer[] = "vak nummer %%:";
const char KqcOpenenMislukt[] = "Het openen van uw KQC-bestand %% is niet gelukt";
// The slot takes the kind that is placed, such as the words in Docenten or Lokalen, so that one
// text serves both. The closing blank separates the list that follows.
const char VakkenMetTeWeinig[] = "Er zijn vakken met te weinig %%, te weten: ";
// Short form of the text above, with the same slot but without a list after it, hence no colon.
const char TeWeinig[] = "Te weinig %%";
// Two slots that both name the kind, first in the sentence and again in the explanation of the
// brackets. Filling just one leaves the second unfilled.
const char VakkenMetTeVeel[] =
    "Er zijn vakken met te veel %%. \n"
    "Tussen haakjes is aangegeven welke %% geschrapt zijn: ";
const char TeVeel[] = "Te veel %%";
// Three slots: the kind, the list of subjects that could be placed and the subject at which the
// placement stuck. The list stands in the middle, so it cannot simply be appended.
const char ToewijzingNietMogelijk[] =
    "Toewijzing van %% blijkt niet mogelijk. Voor de volgende vakken gaat het goed:\n"
    "%%. \n"
    "Voor het vak %% is daarna de toewijzing niet meer mogelijk.";

// Teacher and room placement driver
const char EvenGeduldToewijzen[] =
    "Even geduld a.u.b., %% worden toegewezen. Druk op Esc. als dit te lang duurt.";
// Ends with a blank while TweedePoging does not, so text joined to the two comes out spaced
// differently.
const char EerstePoging[] = "Eerste poging: ";
const char TweedePoging[] = "Tweede poging:";
// Three slots: the kind, the old net width and the new one. With docenten, 30 and 32 it reports a
// widening from 30 to 32.
const char RoosterbreedteVergroot[] =
    "Om de %% te kunnen plaatsen moest de netto roosterbreedte vergroot worden van %% naar "
    "%%. ";
const char RapportageBerekening[] = "Hieronder een rapportage van deze berekening: ";
// One slot, again the kind. It speaks of this cluster scheme, so it is no verdict on another
// scheme for the same department.
const char PlaatsingNietMogelijk[] = "Plaatsing van %% is niet mogelijk bij dit clusterschema.";
// A sentence opener: the closing blank is there for the words joined to it.
const char NaPlaatsing[] = "Na plaatsing ";

// Rest-cluster coupling
const char RestclusterNietBijKlassencluster[] =
    "Restclusterkoppeling is niet mogelijk wanneer u ook een klassencluster wilt \n"
    "laten maken, of de stamklassen wilt koppelen aan de indeling van een algemeen vak. \n"
    "U kunt dit aanpassen onder Schema Opties. Het restcluster-koppel-algoritme bepaalt \n"
    "zelf een optimale indeling van stamklassen. U kunt eventueel wel eisen stellen aan \n"
    "de indeling van de stamklassen met identieke groepen (blauwe locks). Lege doorsneden \n"
    "worden overigens door de restclusterkoppelaar verwijderd.";
// The reason here is that no valid solution exists, whereas the text before it reports settings
// that rule the coupling out beforehand.
const char RestclusterGeenOplossing[] =
    "Restclusterkoppeling is niet mogelijk omdat er geen geldige oplossing is.";
// One slot, the maximum number of groups. This is a limit of the program and not of the user's
// data, which is why the text refers to the supplier.
const char TeVeelGroepenNodig[] =
    "In de berekeningen van Vorn2 zijn meer groepen nodig dan het maximale aantal van %%. \n"
    "Neem contact op met uw leverancier voor advies en/of een aangepaste versie.";

// Run controller
const char BerekeningWordtAfgerond[] = "Even geduld a.u.b., de berekening wordt afgerond ...";
// This word and the labels after it are lower case and have no colon or closing blank; separators
// must come from the code that prints them.
const char Cluster[] = "cluster";
const char Fase[] = "fase";
const char BrutoKwaliteit[] = "bruto kwaliteit";
const char BrutoNettoRb[] = "bruto/netto r.b";
const char BrutoRoosterbr[] = "bruto roosterbr";

// Maximaal Klassikaal
const char MaxKlassikaalNietMogelijk[] =
    "'Maximaal klassikaal' kan niet gebruikt worden wanneer u ook een klassencluster wilt "
    "laten maken\n"
    "of wanneer u de stamklassen identiek wilt maken aan de clusterindeling van een bepaald "
    "vak. Eventueel kunt u\n"
    "eerst handmatig clustergroepen uit het klassencluster of alle groepen van een bepaald "
    "vak identiek maken aan stamklassen\n"
    "en daarna 'maximaal klassikaal' inschakelen.";
// Announces the search, where the text before it refuses it; neither has a slot.
const char MaxKlassikaalOnderzoekt[] =
    "Maximaal Klassikaal onderzoekt de mogelijkheden om clustergroepen identiek te maken aan "
    "stamklassen.";
// States what an interruption does: the best solution so far goes into the department, so the user
// does not lose it by pressing Esc.
const char EscOmTeOnderbreken[] =
    "Druk op <Esc> om de berekening te onderbreken. De beste oplossing wordt dan in uw "
    "afdeling geplaatst.";
// A round can end in three ways, and each has its own text: time ran out, the user pressed Esc, or
// the search space is exhausted. The first and the last announce a new round.
const char TimeOverNieuweRonde[] = "Time-over. Er start een nieuwe berekeningsronde.";
const char EscapeOnderbroken[] = "Escape, de berekening wordt onderbroken.";
const char ZoekruimteDoorzocht[] =
    "In deze ronde is de zoekruimte volledig doorzocht. Er start een nieuwe ronde.";
// Four slots: the improvement's number within the round, the round, the quality and the total of
// improvements. The values 2, 3, 510 and 7 read as improvement 2 in round 3, quality 510, seven in
// all.
const char VerbeteringInRonde[] =
    "Verbetering nr. %% in ronde %%. Kwaliteit %%, totaal aantal verbeteringen: %%.";
const char LeerlingenTotaalAantal[] = "Leerlingen totaal aantal";
const char VdcNietCorrect[] =
    "Uw VDC bestand is niet correct, dit is vermoedelijk met een oude Vorn versie gemaakt.";

// Document
const char Docenten[] = "docenten";
// Lower case, like Docenten, so that it fits inside a sentence. The capitalised headings are
// separate texts, DocentenKop and LokalenKop.
const char Lokalen[] = "lokalen";
const char Stam[] = "stam";

// Options and settings commands
const char KlassenclusterDoorsnedeEisen[] =
    "U kunt geen klassencluster laten maken, omdat er doorsnede- en/of \n"
    "identiek-eisen gesteld zijn aan de stamklassen. Verwijder deze eerst \n"
    "voordat u een klassencluster laat maken.";
// The class cluster can be refused for two reasons, requirements on the home classes or pinned
// class placements. Each has its own text because the user has to remove something different.
const char KlassenclusterKlasLocks[] =
    "U kunt geen klassencluster laten maken, omdat er klas-indelingen \n"
    "van leerlingen gefixeerd zijn. Haal deze locks eerst weg.";
// One slot, the subject, directly followed by the line feed. The two texts after this one have a
// blank between the slot and the line feed.
const char KoppelenDoorsnedeEisen[] =
    "U kunt de stamklassen niet koppelen aan het vak %%\n"
    "omdat er doorsnede- en/of identiek-eisen gesteld zijn aan de stamklassen. \n"
    "Verwijder deze eerst voordat u deze koppeling maakt.";
const char KoppelenKlassencluster[] =
    "U kunt de stamklassen niet koppelen aan het vak %% \n"
    "omdat u ook een klassencluster wilt laten maken.";
// The pins named here are those on students' home classes, the same reason as in
// KlassenclusterKlasLocks but for coupling to a subject.
const char KoppelenKlasLocks[] =
    "U kunt de stamklassen niet koppelen aan het vak %% \n"
    "omdat er klas-indelingen van leerlingen gefixeerd zijn. \n"
    "Haal deze locks eerst weg.";
// One slot, the maximum. The second line tells the user that the maximum is set in an empty
// document, not in the present one.
const char MaxPerioden[] =
    "Het aantal perioden is maximaal %%.\n"
    "U kunt dit aanpassen in een blanco Vorn2-document.";
// Five slots: old count, new count, first and last added period, and the period to copy from.
// Going from 2 to 4 periods fits the values 2, 4, 3, 4 and 2.
const char PeriodenVergroot[] =
    "U hebt het aantal perioden vergroot van %% naar %%.\n"
    "Wilt u voor elk vak het aantal lesuren in periode %% t/m %% \n"
    "gelijk maken aan dat in periode %%? \n"
    "(Zo niet, dan wordt een eventuele oude waarde behouden.";

// Further document commands
const char KlassenclusterMislukt[] =
    "Het maken van een klassencluster is niet gelukt. \n"
    "Het is ook mogelijk dat de leegloop van het klassencluster \n"
    "te veel strafpunten oplevert.";

// Quality breakdown ("specificatie van de kwaliteit")
const char NietIngedeeldeLeerlingen[] = "Niet ingedeelde leerlingen";
// The first names in the quality breakdown are row labels without colon or unit; figures and
// spacing come from the printing code.
const char KwaliteitIndeling[] = "Kwaliteit indeling";
const char Klassenclusters[] = "Klassenclusters";
const char Roosterbreedte[] = "Roosterbreedte";
// There are separate texts for a capitalised total, a lower-case one (TotaalKlein) and the grand
// total (Eindtotaal). They differ in more than case, so none can be derived from another.
const char Totaal[] = "Totaal";
// One slot inside the brackets, the quality figure itself. The sentence ends without a colon.
const char KwaliteitSpecificatie[] =
    "De kwaliteit van uw oplossing (%%) is als volgt te specificeren";
const char BrutoRoosterbreedte[] = "bruto roosterbreedte";
const char NettoRoosterbreedte[] = "netto roosterbreedte";
const char WaardoorWinstVan[] = "waardoor winst van";
const char Eindtotaal[] = "Eindtotaal";
// The last line refers to information below it, so the part on the gross width has to be printed
// after this text.
const char NettoRoosterbreedteUitleg[] =
    "Netto roosterbreedte is het aantal roosterposities dat Vorn2 nodig heeft \n"
    "om het roosterplan te maken. Zie informatie onder de knop 'PLAN'.\n"
    "Informatie over bruto roosterbreedte hieronder.";
// The last line is the heading of a table in fixed-width columns, nine in all. Cluster starts
// after 8 characters and aantal after 17, so the rows below must use the same widths to stay in
// line.
const char SpecificatieKwaliteitIndeling[] =
    "Nadere specificatie van 'Kwaliteit indeling':\n"
    "\n"
    "vak     cluster  aantal    opt      max  bijdr_opt bijdr_max opt_klas bijdr_klcl";
const char TotaalKlein[] = "totaal";
// Gives the user the rule for two columns of the table: with 28 students, an optimum of 25 and a
// maximum of 26, the contributions are 3 squared, 9, and 2 squared, 4. With 24 students they are 1
// and 0, because the maximum counts only when it is exceeded. The column names must match the
// heading above.
const char BijdrageUitleg[] =
    "De 'bijdrage voor het optimum' (bijdr_opt) en de 'bijdrage voor het maximum'\n"
    "(bijdr_max) van elke groep wordt gevonden door het verschil van 'aantal' en 'opt'\n"
    "resp. 'max' te kwadrateren. Bij 'max' alleen bij een positief verschil. ";
const char KwaliteitIndelingNu[] = "De kwaliteit van de indeling is nu";
// Refers to the opt_klas column by name and to a table, so it belongs with the heading that
// carries that column.
const char SpecificatieKlassenclusters[] =
    "Nadere specificatie van 'Klassenclusters':\n"
    "\n"
    "Dit aspect wordt berekend door het aantal van elke groep in het klassencluster \n"
    "(zie tabel) te vergelijken met een optimaal aantal (kolom opt_klas) op een \n"
    "zelfde wijze als bij maxima en optima:";
// This and the three labels after it name the parts of the class cluster figure, among them the
// case where no class cluster was found, and the total over them.
const char KlassenclusterIndeelkwaliteit[] = "Klassencluster indeelkwaliteit";
const char KlassenclusterNietGevonden[] = "Bij niet gevonden klassencluster";
const char VanwegeLeegloopKlassencluster[] = "Vanwege leegloop klassencluster";
const char TotaalKlassencluster[] = "totaal klassencluster";
const char SpecificatieRoosterbreedte[] = "Nadere specificatie van 'Roosterbreedte'";
// Ends in "is" and a blank, since the figure is joined on behind it. The figure is per period and
// leaves whole-class subjects out.
const char BrutoRoosterbreedteNietKlassikaal[] =
    "De (bruto) roosterbreedte over de niet-klassikale vakken (in elke periode) is ";
// Explains the figure before it: clusters of width 3 and 4 make 7 in that period. It then ends in
// an open sentence for the width with the whole-class subjects added, so a second figure must
// follow.
const char RoosterbreedteSomUitleg[] =
    "Dit wordt gevonden door de som over alle clusters te nemen van de roosterbreedte \n"
    "van elk cluster, dit in elke periode.\n"
    "Met de klassikale vakken samen is dit ";
// The timetable width counts in three parts. The second comes from the maximum over the periods;
// the third applies only above the permitted width.
const char RoosterbreedteKwaliteitDeel1[] = "De roosterbreedtekwaliteit deel 1 is dus";
const char RoosterbreedteDeel2[] = "Deel 2 (bepaald door maximum over alle perioden)";
const char RoosterbreedteDeel3[] = "Deel 3 (bij overschrijding max. roosterbreedte)";
const char GemarkeerdeLeegloop[] = "Gemarkeerde leegloop";

// Text reports
const char RoosterPlanInfoNietBeschikbaarOfGeldig[] =
    "Rooster-plan informatie niet beschikbaar of niet geldig.";
// Column words in lower case; Klas and Naam are capitalised as identifiers but not as text.
const char Klas[] = "klas";
const char Naam[] = "naam";
// Ends without a blank, so the subject name that follows has to be joined with one.
const char DoorsnedenMetVak[] = "De doorsneden met het vak";
const char LeerlingenlijstStamklas[] = "Leerlingenlijst stamklas";
const char Vak[] = "vak";
const char Docent[] = "Docent";
// Two slots, the subject and the cluster number. The home-class list above has none and leaves its
// class to be added behind it.
const char LeerlingenlijstVak[] = "Leerlingenlijst vak: %% cluster %%";
// Capitalised; PeriodeKlein holds the lower-case form for use inside a line.
const char Periode[] = "Periode";
// One slot, the file name, with no quotes around it in the text.
const char KanBestandNietOpenen[] = "Kan bestand %% niet openen";

// Cluster-scheme view
const char Pakketwijzigingsmodus[] = "Pakketwijzigingsmodus. Overige opties niet toegankelijk";
// The arrow is part of the label, made of an equals sign and a greater-than sign.
const char AantalLln[] = "Aantal lln=>";
const char Numeriek[] = "numeriek";
// One slot, the number of decimals, inside the brackets: 2 gives "statistisch (2 dec)".
const char Statistisch[] = "statistisch (%% dec)";
const char Turbo[] = "TURBO";
const char PeriodeKlein[] = "periode";
// Doc and Lok are short forms next to the full words Docenten and Lokalen, and differ again from
// Docn and Lokn in the student view.
const char Doc[] = "Doc";
const char Lok[] = "Lok";
const char KlasCl[] = "KLAS.CL";
const char Leegloop[] = "Leegloop";
const char Parallel[] = "Parallel";
const char Identiek[] = "Identiek";
// Four prompts go together: the left button makes a parallel link, the right button an identical
// one, and each exists with and without a group already chosen. The forms with Met in the name
// have two slots, the subject and the cluster.
const char KlikLinksParallelMet[] =
    "Klik (LINKER-knop) een groep aan waarmee %% cluster %% parallel geroosterd moet worden.";
const char KlikLinksParallel[] =
    "Klik (LINKER-knop) een groep aan die parallel geroosterd moet worden.";
// The mouse button named in a prompt must be the one the view listens to for that kind of link, or
// the user starts the wrong one.
const char KlikRechtsIdentiekMet[] =
    "Klik (RECHTER-knop) een groep aan waarmee %% cluster %% identiek moet worden.";
const char KlikRechtsIdentiek[] = "Klik (RECHTER-knop) een groep aan die identiek moet worden.";
// Valid and not valid are two full texts, so the caller picks one and does not insert a word.
const char PlanGeldig[] = "roosterplan geldig";
const char PlanNietGeldig[] = "roosterplan niet geldig";
// Ends in a colon for a value behind it, as the next label does, while NettoRoosterbr takes its
// value through a slot.
const char NietIngedeeld[] = "Niet ingedeeld:";
const char NettoKwaliteit[] = "netto kwaliteit:";
const char NettoRoosterbr[] = "netto roosterbr: %%";
const char Kla[] = "kla";
const char Min[] = "min";
// The brackets belong to the text in both forms, ordered and not ordered.
const char Geordend[] = "(geordend)";
const char NietGeordend[] = "(niet geordend)";
// These four run labels end in a colon without a blank; the blank before the value is up to the
// drawing code.
const char Rekentijd[] = "Rekentijd:";
const char AantalIndelingen[] = "Aantal indelingen:";
const char VerbeteringNr[] = "Verbetering nr:";
const char GevondenOpTijd[] = "Gevonden op tijd:";
const char Stamklassen[] = "Stamklassen";
// The heading form in capitals. Docenten is the same word in lower case and has a separate use.
const char DocentenKop[] = "DOCENTEN";
const char KlikLinksDocent[] = "Klik links = voer docent in";
// One slot between single quotes. The quotes are fixed text, so the value is passed without them.
const char KlikRechtsVolgorde[] =
    "Klik rechts op groep, vak of '%%' om plaatsingsvolgorde per vak vast te leggen.";
const char LokalenKop[] = "LOKALEN";
const char KlikLinksLokaal[] = "Klik links = voer lokaal in";
const char Maxima[] = "MAXIMA";
const char Optima[] = "OPTIMA";
const char Default[] = "DEFAULT";
// Refuses an identity link on the home classes because a class cluster or a coupling to another
// subject already decides them. StamklassenNietDisjunct gives the same grounds for an empty
// intersection.
const char StamklassenNietIdentiek[] =
    "U kunt de stamklassen niet identiek maken aan een andere \n"
    "groep omdat U ook een klassencluster wilt maken of u wilt \n"
    "de stamklassen koppelen aan de clusterindeling van een ander vak.";
// One slot, the subject, placed last so that a long name does not push other text aside.
const char GegevensOverVak[] = "Gegevens over vak %%";
// Locks on the subject's cluster positions have to be removed by the user before a whole-class
// subject can become an ordinary one.
const char NietKlassikaalLocks[] =
    "U kunt dit vak niet veranderen in een niet-klassikaal vak \n"
    "omdat er locks zitten op de betreffende clusterposities.";
// Each \xE9 is one byte, the e with an acute accent in Latin-1. The first escape ends at the
// backslash and the second at the n, which is no hexadecimal digit; a letter from a to f there
// would be taken into the escape. Saving the accents as UTF-8 would double the bytes.
const char NietKlassikaalEenStamklas[] =
    "U kunt dit vak niet veranderen in een niet-klassikaal vak \n"
    "omdat er slechts \xE9\xE9n stamklas is. Dat geeft problemen in de \n"
    "communicatie met Zarvo2002 omdat dit vak niet als 'niet-klassikaal' \n"
    "herkend zou worden.";
// States the precondition for a whole-class subject: every student must have it in the package.
const char KlassikaalNietAlleLeerlingen[] =
    "Dit vak kan niet als klassikaal vak geroosterd \n"
    "worden, omdat niet alle leerlingen het vak in het pakket hebben.";
const char StamklassenNietDisjunct[] =
    "U kunt de stamklassen niet disjunct maken met een andere groep \n"
    "omdat U ook een klassencluster wilt maken of u wilt de stamklassen koppelen \n"
    "aan de clusterindeling van een ander vak.";
// Both texts say that the search ran to its end. The first applies when nothing was found, the
// second when the solution on hand is proved best.
const char DoorzochtGeenOplossing[] = "Alle mogelijkheden doorzocht. Er is geen oplossing.";
const char DoorzochtBesteOplossing[] = "Alle mogelijkheden doorzocht. Dit is de beste oplossing.";

// Student view
const char Docn[] = "docn";
const char Lokn[] = "lokn";
// Lower case, to stand behind a number or inside a line.
const char Leerlingen[] = "leerlingen";
const char KlikRechtsLock[] = "Klik rechts=lock aan/uit";
// One slot, the lowest number of cluster lines that will do.
const char MinstensClusterlijnen[] = "minstens %% clusterlijnen nodig";
const char KlassenclusterMaken[] = "klassencluster maken";
// One slot, the subject whose clusters the home classes follow. While this coupling or a class
// cluster is on, home classes cannot be set by hand, as the two texts after it explain.
const char KoppelKlassenAan[] = "koppel klassen aan %%";
const char KlasLocksNietMogelijk[] = "klas-locks en klas-edit niet mogelijk";
const char StamklassenNietHandmatig[] =
    "Als u een klassencluster wilt laten maken, of de stamklassen koppelt \n"
    "aan een ander vak, is het niet mogelijk de stamklassen handmatig te wijzigen.";
// A different reason from the one before: an empty intersection or an identity requirement with
// another group fixes the home class, even without a class cluster.
const char StamklasNietWijzigen[] =
    "U kunt de stamklas niet wijzigen omdat de stamklas een lege doorsneden moet \n"
    "hebben met, of identiek moet zijn aan, een andere lesgroep.";

// Quarp view
const char Horizontaal[] = "Horizontaal: perioden, genummerd 1 t/m  %%.";
// The escaped quotes print around the word quarps. The text also warns that the vertical order has
// no meaning, so a row number should not be read as a time.
const char Verticaal[] =
    "Verticaal: geplande roosterposities (\"quarps\") in willekeurige volgorde.";
const char InElkeCel[] =
    "In elke cel: de lesgroepen op de betreffende positie in de betreffende periode.";
const char QuarpsSelecteren[] = "U kunt (door klikken en slepen) quarps selecteren.";
// Not available and not valid are separate texts in this view; the reports use one text that
// covers both.
const char RoosterPlanInfoNietBeschikbaar[] = "Rooster plan informatie niet beschikbaar";
const char RoosterPlanInfoNietGeldig[] = "Rooster plan informatie niet geldig";
const char DeselecteerAlles[] = "(De-)selecteer alles";
const char MeerInfoSelecteren[] = "Meer informatie over selecteren";
// One text made of adjacent literals: line breaks appear where \n stands, not where the source
// line ends. The indents of two and six blanks are content. Its last paragraph sets an order of
// work, since a new plan clears the selection: select quarps just before writing the KQN file.
const char KoppelingenNaarZarvoUitleg[] =
    "  Er zijn twee manieren om koppelingen van lesgroepen naar Zarvo te sturen:\n"
    "  1: een les voor elke lesgroep met voor elke quarp een "
    "\"gelijktijdigheidsvoorschrift\" \n"
    "      voor de corresponderende lessen. Deze methode gebruikt Vorn2 voor de "
    "niet-geselecteerde quarps.\n"
    "  2: \xE9\xE9n les per quarp voor elke periode waarin alle lesgroepen (op die quarp, in "
    "die periode) \n"
    "      aan elkaar gekoppeld zijn. Deze methode gebruikt Vorn2 voor de geselecteerde "
    "quarps.\n"
    "\n"
    "  NOTA BENE: Als u na het selecteren opnieuw indeelt, schema's laat zoeken, "
    "restclusters \n"
    "  koppelt of docenten/lokalen laat toewijzen, wordt het roosterplan opnieuw bepaald en "
    "\n"
    "  verdwijnen de selecties. Selecteer dus vlak voor het wegschrijven naar KQN.";

// Message windows
const char Rapportage[] = "Rapportage";

// Settings and option dialogs
const char DiverseInstellingen[] = "Diverse instellingen";
const char UitlegTurboIndeler[] = "Enige uitleg over de turbo-indeler";
// First half of the explanation, ending without a line feed, so a break is needed before the
// second half if they are shown as one text. The seconds and the slider it mentions are option
// settings, so a change in those options calls for a change here.
const char TurboIndelerUitleg1[] =
    "Het gebruik van de TURBO indeler kan zeer nuttig zijn, met name bij grote afdelingen "
    "met veel \n"
    "lesgroepen. \n"
    "\n"
    "Om de werking en de noodzaak van de turbo-indeler te begrijpen is enige uitleg over "
    "Vorn2 \n"
    "nodig. Als Vorn2 een oplossing gevonden heeft waar alle leerlingen inpassen, wordt er \n"
    "een indeling gemaakt. Alle leerlingen kunnen immers i.h.a. nog op veel manieren\n"
    "ingedeeld worden. Dat indelen gaat in de \"klassieke\" versie van Vorn2 zeer grondig: \n"
    "van elke leerling wordt elke mogelijke indeling geprobeerd. Dat geeft vaak \"mooie\" \n"
    "indelingen maar heeft een nadeel: als er voor elke leerling zeer veel indelingen "
    "mogelijk \n"
    "zijn (er zijn bestanden met meer dan 10000 indelingen per leerling), wordt het "
    "programma \n"
    "traag. Dat wordt zeer snel erger naarmate er meer lesgroepen komen in de de afdeling.\n"
    "\n"
    "Daarvoor is zijn de turbo-indelingen bedacht. In principe krijgt Vorn2 enige tijd om "
    "het op \n"
    "de klassieke manier te proberen. Onder Schema Opties kunt u het aantal seconden "
    "instellen. \n"
    "Daarna wordt een nieuwe indeelmethode gebruikt die in een hoge mate "
    "\"niet-deterministisch\" \n"
    "is; Vorn2 probeert op een slimme manier toch een zo goed mogelijke indeling te vinden, "
    "\n"
    "zonder alle mogelijkheden te proberen. Hoe lang hij per leerling mag proberen is "
    "instelbaar \n"
    "met het schuifje: u kunt hem \"goed (maar traag)\" laten werken en \"snel (maar minder "
    "goed)\".";
// Second half, closing with two line feeds. It explains why a worse partial result may be kept:
// the turbo method is not deterministic, so a poor figure does not prove a poor solution.
const char TurboIndelerUitleg2[] =
    "Met name bij restclusterkoppelingen kan het nuttig zijn de turbo (snel) te gebruiken; "
    "bij \n"
    "restclusterkoppelingen worden erg veel indelingen gemaakt. We hebben hoge verwachtingen "
    "\n"
    "van de strategie dat u eerst met de turbo snel uw schema en de koppelingen maakt, en "
    "het \n"
    "daarna op de klassieke manier verfijnt.\n"
    "\n"
    "Bij restclusterkoppelingen kan zich een probleem voordoen bij instelling van de "
    "turbo-modus.\n"
    "Normaal gesproken beschouwt Vorn2 bij de restclusterkoppelingen een gedeeltelijke "
    "oplossing\n"
    "die slechter is dan het beste resultaat tot op dat moment als 'geen oplossing'. Dat "
    "geldt\n"
    "echter niet wanneer de kwaliteit van het resultaat op een niet-deterministische manier "
    "\n"
    "bepaald is! Wanneer u de optie 'Beschouw slechtere oplossing als geen oplossing' uit "
    "zet,\n"
    "zal het restclusterkoppelen trager gaan, maar grondiger werken. Wat uiteindelijk de "
    "beste\n"
    "instelling is zal de praktijk uit moeten wijzen.\n"
    "\n";

// KQN line file
const char BestandNietGevonden[] = "Bestand %% niet gevonden.";
// Two slots: the line that could not be placed and the type of line expected before it. The first
// stands on its own line behind one blank, so a long line does not break up the sentence.
const char RegelNietDuidelijk[] =
    "Het is niet duidelijk waar de regel\n"
    " %%\n"
    "betrekking op heeft. \n"
    "We negeren deze regel. We missen een regel van het type %%";

// KQN import
const char TeVeelKlassen[] =
    "Het aantal klassen (%%) is groter dan het maximum (%%).\n"
    "Neem contact op met de helpdesk!";
// Shown as advice, without slots. The brackets in the second half state the limit: a KQN file can
// be read here, but not with a timetable split into periods.
const char WerktUMetVistralen[] =
    "Werkt u met Vistralen? Gebruik NIET deze \n"
    "optie, maar laat Vistralen een QDV bestand \n"
    "schrijven! (U kunt hier wel een KQN inlezen \n"
    "maar niet met een tijdvakken-rooster.)";
const char KqnWordtGelezen[] = "Even geduld a.u.b., het KQN bestand wordt gelezen...";
// Lower case in spite of the capital in the name, like Lesuren below, so that both fit inside a
// sentence.
const char Vakken[] = "vakken";
// One slot, the line that lacks its Su line. Unlike most import remarks this one announces that
// reading stops.
const char GeenSuRegel[] =
    "Geen Su regel gevonden bij regel %% in KQN-bestand. Inlezen wordt afgebroken.";
const char Lesuren[] = "lesuren";
// Two slots, the subject and the number of hours that is kept. Reading goes on with that number,
// so the text has to show which one was taken.
const char LesurenVerschillen[] =
    "Aantal lesuren bij vak %% verschilt per clustergroep. Fout in KQN file. We nemen %%.";
const char ClusternummersNietInOrde[] = "Er is iets niet in orde met de clusternummers. ";
// Two slots, the student and the class name that could not be used. The student is not dropped but
// put in class A.
const char LeerlingInKlasA[] =
    "Leerling %% in klas A geplaatst. (Klas %% geen goede klas-aanduiding.";
// Three slots: the student, the Sw line and the cluster number that another subject already holds.
const char ClusternummerBezet[] =
    "Zie leerling %%.\n"
    "  In Sw regel (%%) vinden we clusternummer %%,\n"
    "maar dit clusternummer is al bezet door een ander vak.";
// Three slots too, but the last is the piece of text that gives no number, so it may be something
// other than digits.
const char GeenClusternummer[] =
    "Zie leerling %%.\n"
    "  In Sw regel (%%) kan geen clusternummer gemaakt worden van %%.";
// Four slots: the student, the Sw line and the two values that should have been equal. The subject
// is then left without a cluster number.
const char NietGelijkGeenClusternummer[] =
    "Zie leerling %%.\n"
    "  In Sw regel (%%) is %% niet gelijk aan %%.\n"
    "Vak krijgt geen clusternummer.";
const char AlleIndelingenVerwijderd[] = "Alle indelingen worden verwijderd.";
const char KlassikaleVakkenKlassencluster[] = "klassikale vakken / klassencluster";
const char LesnummerNietGevonden[] = "systeemfout, lesnummer niet gevonden.";
// The whole-class counterpart of LesurenVerschillen: the same two slots, but the text speaks of
// lesson groups and breaks the line after the subject.
const char LesurenKlassikaalVerschillen[] =
    "Aantal lesuren bij klassikaal vak %%\n"
    "verschilt per lesgroep. Fout in KQN file. We nemen %%.";
// Ends without a blank, so the subject of the remarks must be joined with one.
const char OpmerkingenOver[] = "opmerkingen over";
// Two slots that take the same kind, such as docenten: the plural in the sentence and the name of
// the screen where the fixed order can be lifted.
const char VolgordeGefixeerd[] =
    "De volgorde van de %% per vak is nu gefixeerd.\n"
    "Op het %%-scherm (u komt daar met de betreffende knop) \n"
    "kunt u dit opheffen. U geeft Vorn2 daarmee meer indeelmogelijkheden!";
const char RapportageNaKqn[] = "Rapportage na inlezen KQN bestand";
// Closes a shortened report, so the user knows that further problems were left out.
const char Enzovoorts[] = "Enzovoorts. Verdere problemen zijn niet vermeld.";

// KQC file
const char MeerStamklassenDanClusters[] =
    "Er zijn meer stamklassen (in KQN koppeling vanaf 'A' geletterd)\n"
    "dan het aantal clusters. Leerling %% is geplaatst in klas A. \n"
    "Verhoog maximaal aantal clusters.";
const char KqcNietInPakketwijziging[] =
    "KQC bestand schrijven is niet mogelijk in pakket-wijzigings-modus.";
// Writing a KQC file depends on one having been read first; this text states that order.
const char KqcAlleenNaLezen[] = "KQC schrijven kan alleen als er ook een KQC gelezen is.";
// One slot for the whole list of linked groups, so the caller joins the names first. A student in
// two of the groups would need to be in both at once, which is why the link is refused.
const char KqcKoppelingNietMogelijk[] =
    "In uw KQC bestand is een koppeling aangebracht \n"
    "tussen de volgende groepen: %%. \n"
    "Er zijn echter leerlingen die in twee of meer van deze \n"
    "groepen zitten. Daardoor is deze koppeling niet mogelijk.";
const char ProbleemOpenenBestanden[] = "probleem met openen bestanden.";
const char ProbleemTijdelijkBestand[] =
    "probleem met maken van tijdelijke .GGG file. Vernietig deze eventueel.";
// Fixes the extension in the text; the check on the file name has to ask for the same one.
const char FilenaamKqc[] = "filenaam moet eindigen op .KQC";
// One slot, the list of home classes. The limit of 5 characters is written into the text and not
// passed in, so it must be kept equal to the limit that is checked.
const char StamklasNaamTeLang[] =
    "Uw stamklassen zijn: %%. De stamklassen in een KQC bestand, \n"
    "mogen echter niet meer dan 5 tekens bevatten. U kunt dit onderdeel alleen gebruiken \n"
    "als u dat in orde maakt. Via Koppeling - Stamklasconversietabel kunt u dit regelen, \n"
    "of u slaat uw bestand op onder een kortere naam.";
// One slot, the subject. Here the limit is 4 characters, and VoerVaknaamIn repeats it, so the two
// have to change together.
const char VaknaamTeLang[] =
    "De naam van het vak %% is te lang. In een KQC bestand mag de \n"
    "vaknaam maximaal 4 tekens bevatten. Voer hieronder een nieuwe naam in voor het vak. \n"
    "Zorg er wel voor dat alle vaknamen verschillend zijn!";
const char VoerVaknaamIn[] = "Voer een niet-blanco vaknaam in van 4 of minder tekens";
// Follows from the demand in VaknaamTeLang that names stay different: two names cut to 4
// characters can easily become equal.
const char VaknaamBestaatAl[] = "Er is al een vak met deze naam";
// Explains the numbering by example: with H41.KQC for period 1, period 2 goes to H42.KQC and
// period 3 to H43.KQC.
const char KqcBestandenPerPeriode[] =
    "U geeft straks de naam op van het KQC-bestand dat gemaakt wordt \n"
    "voor periode 1. Er worden echter ook bestanden gemaakt voor de andere \n"
    "perioden. Deze worden alfabetisch doorgenummerd. Als uw bestand voor \n"
    "periode 1 bijvoorbeeld H41.KQC heet, dan heten de bestanden voor de andere \n"
    "perioden H42.KQC, H43.KQC, etc.";

// Exchange file
const char Tydv[] = "TYDV";

// QVK link file
const char BestandNietLeesbaar[] =
    "Uw bestand %% kan niet gelezen worden. Misschien is het in gebruik door een ander "
    "programma.";
// One slot, the maximum. It begins like the text in AfdelingVakken.cpp but ends with the refusal
// to read the file, so the two are kept apart.
const char MaxVakken[] = "Het aantal vakken is maximaal %%. U kunt dit bestand niet inlezen.";
// One slot, the maximum hours per subject. It offers two ways out, and the factor it names turns
// subject figures into contact hours.
const char MaxUrenPerVak[] =
    "Het aantal uren per vak is maximaal %%. Raadpleeg uw leverancier! \n"
    "U hebt een aangepaste versie van VORN2 nodig of u moet de factor invullen bij de \n"
    "Pakvinder-koppeling waardoor elk vak het juiste aantal contacturen krijgt.";

// Consistency checks
const char FatalNoticeBegin[] =
    "Vorn2 moet helaas worden afgesloten vanwege een onverwachte fout. \n"
    "Wij verzoeken u dringend dit probleem (beschreven in het Engels \n"
    "of Nederlands) te e-mailen aan ";
// Starts with a full stop because it follows an address placed right after FatalNoticeBegin, which
// ends in a blank for that purpose. The two closing line feeds leave an empty line before the
// description of the fault.
const char FatalNoticeEnd[] =
    ". Stuur alle bestanden \n"
    "die nodig zijn om het probleem te reconstrueren mee als attachment \n"
    "en beschrijf welke handelingen verricht moeten worden voor een \n"
    "reconstructie van dit probleem.\n"
    "\n";

// File kinds
const char BestandInGebruik[] =
    "Het bestand %% bestaat wel, maar kan niet gelezen worden. Waarschijnlijk is dit bestand "
    "in gebruik door een ander programma, bijvoorbeeld Zarvo of Excel.";

namespace {
// clang-format off
#define VORN2_CAT(n) {#n, {n, sizeof(n) - 1}}
// clang-format on
constexpr Entry kTabel[] = {
    VORN2_CAT(UrenWijzigingIndelingVerwijderd),
    VORN2_CAT(Enzovoort),
    VORN2_CAT(TeVeelUrenPerWeek),
    VORN2_CAT(TeVeelNietKlassikaleVakken),
    VORN2_CAT(StamklasKoppelingNietInOrde),
    VORN2_CAT(BepaaltAantalIndelingen),
    VORN2_CAT(IndelingZoekenDuurtLang),
    VORN2_CAT(OverNaarTurboModus),
    VORN2_CAT(EersteRondeIndelingen),
    VORN2_CAT(Optimalisatie),
    VORN2_CAT(EersteRondeIndelingenTurbo),
    VORN2_CAT(OptimalisatieTurbo),
    VORN2_CAT(TweedeRondeOptimalisatieTurbo),
    VORN2_CAT(TeVeelIndelingenLeerling),
    VORN2_CAT(StamklassenMaxClusterlijnen),
    VORN2_CAT(StamklassenNietVerlagen),
    VORN2_CAT(StamklasPlaatsingNietMogelijk),
    VORN2_CAT(VakClusterWordtNul),
    VORN2_CAT(MaxKoppelingen),
    VORN2_CAT(TeVeelKoppelingenNodig),
    VORN2_CAT(EvenGeduldToewijzing),
    VORN2_CAT(VakNummer),
    VORN2_CAT(KqcOpenenMislukt),
    VORN2_CAT(VakkenMetTeWeinig),
    VORN2_CAT(TeWeinig),
    VORN2_CAT(VakkenMetTeVeel),
    VORN2_CAT(TeVeel),
    VORN2_CAT(ToewijzingNietMogelijk),
    VORN2_CAT(EvenGeduldToewijzen),
    VORN2_CAT(EerstePoging),
    VORN2_CAT(TweedePoging),
    VORN2_CAT(RoosterbreedteVergroot),
    VORN2_CAT(RapportageBerekening),
    VORN2_CAT(PlaatsingNietMogelijk),
    VORN2_CAT(NaPlaatsing),
    VORN2_CAT(RestclusterNietBijKlassencluster),
    VORN2_CAT(RestclusterGeenOplossing),
    VORN2_CAT(TeVeelGroepenNodig),
    VORN2_CAT(BerekeningWordtAfgerond),
    VORN2_CAT(Cluster),
    VORN2_CAT(Fase),
    VORN2_CAT(BrutoKwaliteit),
    VORN2_CAT(BrutoNettoRb),
    VORN2_CAT(BrutoRoosterbr),
    VORN2_CAT(MaxKlassikaalNietMogelijk),
    VORN2_CAT(MaxKlassikaalOnderzoekt),
    VORN2_CAT(EscOmTeOnderbreken),
    VORN2_CAT(TimeOverNieuweRonde),
    VORN2_CAT(EscapeOnderbroken),
    VORN2_CAT(ZoekruimteDoorzocht),
    VORN2_CAT(VerbeteringInRonde),
    VORN2_CAT(LeerlingenTotaalAantal),
    VORN2_CAT(VdcNietCorrect),
    VORN2_CAT(Docenten),
    VORN2_CAT(Lokalen),
    VORN2_CAT(Stam),
    VORN2_CAT(KlassenclusterDoorsnedeEisen),
    VORN2_CAT(KlassenclusterKlasLocks),
    VORN2_CAT(KoppelenDoorsnedeEisen),
    VORN2_CAT(KoppelenKlassencluster),
    VORN2_CAT(KoppelenKlasLocks),
    VORN2_CAT(MaxPerioden),
    VORN2_CAT(PeriodenVergroot),
    VORN2_CAT(KlassenclusterMislukt),
    VORN2_CAT(NietIngedeeldeLeerlingen),
    VORN2_CAT(KwaliteitIndeling),
    VORN2_CAT(Klassenclusters),
    VORN2_CAT(Roosterbreedte),
    VORN2_CAT(Totaal),
    VORN2_CAT(KwaliteitSpecificatie),
    VORN2_CAT(BrutoRoosterbreedte),
    VORN2_CAT(NettoRoosterbreedte),
    VORN2_CAT(WaardoorWinstVan),
    VORN2_CAT(Eindtotaal),
    VORN2_CAT(NettoRoosterbreedteUitleg),
    VORN2_CAT(SpecificatieKwaliteitIndeling),
    VORN2_CAT(TotaalKlein),
    VORN2_CAT(BijdrageUitleg),
    VORN2_CAT(KwaliteitIndelingNu),
    VORN2_CAT(SpecificatieKlassenclusters),
    VORN2_CAT(KlassenclusterIndeelkwaliteit),
    VORN2_CAT(KlassenclusterNietGevonden),
    VORN2_CAT(VanwegeLeegloopKlassencluster),
    VORN2_CAT(TotaalKlassencluster),
    VORN2_CAT(SpecificatieRoosterbreedte),
    VORN2_CAT(BrutoRoosterbreedteNietKlassikaal),
    VORN2_CAT(RoosterbreedteSomUitleg),
    VORN2_CAT(RoosterbreedteKwaliteitDeel1),
    VORN2_CAT(RoosterbreedteDeel2),
    VORN2_CAT(RoosterbreedteDeel3),
    VORN2_CAT(GemarkeerdeLeegloop),
    VORN2_CAT(RoosterPlanInfoNietBeschikbaarOfGeldig),
    VORN2_CAT(Klas),
    VORN2_CAT(Naam),
    VORN2_CAT(DoorsnedenMetVak),
    VORN2_CAT(LeerlingenlijstStamklas),
    VORN2_CAT(Vak),
    VORN2_CAT(Docent),
    VORN2_CAT(LeerlingenlijstVak),
    VORN2_CAT(Periode),
    VORN2_CAT(KanBestandNietOpenen),
    VORN2_CAT(Pakketwijzigingsmodus),
    VORN2_CAT(AantalLln),
    VORN2_CAT(Numeriek),
    VORN2_CAT(Statistisch),
    VORN2_CAT(Turbo),
    VORN2_CAT(PeriodeKlein),
    VORN2_CAT(Doc),
    VORN2_CAT(Lok),
    VORN2_CAT(KlasCl),
    VORN2_CAT(Leegloop),
    VORN2_CAT(Parallel),
    VORN2_CAT(Identiek),
    VORN2_CAT(KlikLinksParallelMet),
    VORN2_CAT(KlikLinksParallel),
    VORN2_CAT(KlikRechtsIdentiekMet),
    VORN2_CAT(KlikRechtsIdentiek),
    VORN2_CAT(PlanGeldig),
    VORN2_CAT(PlanNietGeldig),
    VORN2_CAT(NietIngedeeld),
    VORN2_CAT(NettoKwaliteit),
    VORN2_CAT(NettoRoosterbr),
    VORN2_CAT(Kla),
    VORN2_CAT(Min),
    VORN2_CAT(Geordend),
    VORN2_CAT(NietGeordend),
    VORN2_CAT(Rekentijd),
    VORN2_CAT(AantalIndelingen),
    VORN2_CAT(VerbeteringNr),
    VORN2_CAT(GevondenOpTijd),
    VORN2_CAT(Stamklassen),
    VORN2_CAT(DocentenKop),
    VORN2_CAT(KlikLinksDocent),
    VORN2_CAT(KlikRechtsVolgorde),
    VORN2_CAT(LokalenKop),
    VORN2_CAT(KlikLinksLokaal),
    VORN2_CAT(Maxima),
    VORN2_CAT(Optima),
    VORN2_CAT(Default),
    VORN2_CAT(StamklassenNietIdentiek),
    VORN2_CAT(GegevensOverVak),
    VORN2_CAT(NietKlassikaalLocks),
    VORN2_CAT(NietKlassikaalEenStamklas),
    VORN2_CAT(KlassikaalNietAlleLeerlingen),
    VORN2_CAT(StamklassenNietDisjunct),
    VORN2_CAT(DoorzochtGeenOplossing),
    VORN2_CAT(DoorzochtBesteOplossing),
    VORN2_CAT(Docn),
    VORN2_CAT(Lokn),
    VORN2_CAT(Leerlingen),
    VORN2_CAT(KlikRechtsLock),
    VORN2_CAT(MinstensClusterlijnen),
    VORN2_CAT(KlassenclusterMaken),
    VORN2_CAT(KoppelKlassenAan),
    VORN2_CAT(KlasLocksNietMogelijk),
    VORN2_CAT(StamklassenNietHandmatig),
    VORN2_CAT(StamklasNietWijzigen),
    VORN2_CAT(Horizontaal),
    VORN2_CAT(Verticaal),
    VORN2_CAT(InElkeCel),
    VORN2_CAT(QuarpsSelecteren),
    VORN2_CAT(RoosterPlanInfoNietBeschikbaar),
    VORN2_CAT(RoosterPlanInfoNietGeldig),
    VORN2_CAT(DeselecteerAlles),
    VORN2_CAT(MeerInfoSelecteren),
    VORN2_CAT(KoppelingenNaarZarvoUitleg),
    VORN2_CAT(Rapportage),
    VORN2_CAT(DiverseInstellingen),
    VORN2_CAT(UitlegTurboIndeler),
    VORN2_CAT(TurboIndelerUitleg1),
    VORN2_CAT(TurboIndelerUitleg2),
    VORN2_CAT(BestandNietGevonden),
    VORN2_CAT(RegelNietDuidelijk),
    VORN2_CAT(TeVeelKlassen),
    VORN2_CAT(WerktUMetVistralen),
    VORN2_CAT(KqnWordtGelezen),
    VORN2_CAT(Vakken),
    VORN2_CAT(GeenSuRegel),
    VORN2_CAT(Lesuren),
    VORN2_CAT(LesurenVerschillen),
    VORN2_CAT(ClusternummersNietInOrde),
    VORN2_CAT(LeerlingInKlasA),
    VORN2_CAT(ClusternummerBezet),
    VORN2_CAT(GeenClusternummer),
    VORN2_CAT(NietGelijkGeenClusternummer),
    VORN2_CAT(AlleIndelingenVerwijderd),
    VORN2_CAT(KlassikaleVakkenKlassencluster),
    VORN2_CAT(LesnummerNietGevonden),
    VORN2_CAT(LesurenKlassikaalVerschillen),
    VORN2_CAT(OpmerkingenOver),
    VORN2_CAT(VolgordeGefixeerd),
    VORN2_CAT(RapportageNaKqn),
    VORN2_CAT(Enzovoorts),
    VORN2_CAT(MeerStamklassenDanClusters),
    VORN2_CAT(KqcNietInPakketwijziging),
    VORN2_CAT(KqcAlleenNaLezen),
    VORN2_CAT(KqcKoppelingNietMogelijk),
    VORN2_CAT(ProbleemOpenenBestanden),
    VORN2_CAT(ProbleemTijdelijkBestand),
    VORN2_CAT(FilenaamKqc),
    VORN2_CAT(StamklasNaamTeLang),
    VORN2_CAT(VaknaamTeLang),
    VORN2_CAT(VoerVaknaamIn),
    VORN2_CAT(VaknaamBestaatAl),
    VORN2_CAT(KqcBestandenPerPeriode),
    VORN2_CAT(Tydv),
    VORN2_CAT(BestandNietLeesbaar),
    VORN2_CAT(MaxVakken),
    VORN2_CAT(MaxUrenPerVak),
    VORN2_CAT(FatalNoticeBegin),
    VORN2_CAT(FatalNoticeEnd),
    VORN2_CAT(BestandInGebruik),
};
#undef VORN2_CAT
}  // namespace

// Gives a view of the static table without copying it, so it stays valid as long as the program
// runs. Each row holds the name made from the identifier and the text with its length; sizeof
// counts the closing zero, so one is taken off, which makes 4 for Fase. A text without a row still
// compiles but does not turn up here.
std::span<const Entry> Tabel() {
    return kTabel;
}

}  // namespace Cat
