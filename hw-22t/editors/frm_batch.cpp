/*
 * Builds and runs the batch-edit window. build() creates every control at twip positions and wires
 * the enabling, typing and tab rules. load() then fills the lists, texts and defaults from the
 * core's settings and settles the enabled states through applyEnabling(). While the user edits,
 * typed text is trimmed as it changes, and each box is checked and corrected on Enter or when it
 * loses focus, through checkBox(). ApplyBatch() checks every box once more, gathers the controls
 * into a BatchParams, and writes each row GenerateBatch returns into the channel grid, handing it
 * the TonePick given at construction.
 */
#include "hw-22t/editors/frm_batch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <random>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/batch_fields.h"
#include "hw-22t/editors/char_validator.h"
#include "hw-22t/editors/frm_set.h"
#include "hw-22t/editors/list_popup.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

namespace {

// clang-format off
// Labels of the window, by role.
enum Label {
  kArea, kToChannel, kRxHead, kRxStart, kRxStep, kHint1, kTxHead, kTxStep, kHint2, kDecHead, kDecStart,
  // kOpt0 starts one label per option member, so kOpt0 + m labels CboBatch6[m]; kLabelCount sizes
  // labels_.
  kDecInterval, kEncHead, kEncInterval, kAlias, kOpt0, kLabelCount = kOpt0 + kBatchOptionMembers
};
// clang-format on

std::string freqText(int mhz) { return FormatFreqUnits(static_cast<std::int64_t>(mhz) * 100000); }

}  // namespace

// The generator is seeded once and held by shared pointer, so every copy of the returned function
// draws from one sequence rather than restarting it.
TonePick RandomTonePick() {
  auto gen = std::make_shared<std::mt19937>(std::random_device{}());
  // The draw covers 0 to kToneCount - 1 inclusive.
  return [gen] { return std::uniform_int_distribution<int>(0, kToneCount - 1)(*gen); };
}

FrmBatch::FrmBatch(HwApp& app, TonePick pick, QWidget* parent)
    : MarkedChildWindow(app, kBatchToolKey, parent), pick_(std::move(pick)) {
  setObjectName(QStringLiteral("FrmBatch"));
  // Every control exists from construction on; load() later fills them with texts and values.
  build();
}

// A fixed-size frame with a title, system menu and close button, and no minimise or maximise
// buttons.
Qt::WindowFlags FrmBatch::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

void FrmBatch::build() {
  auto* picture = platform::named<QWidget>(this, "Picture1");
  // All controls are children of this picture widget and are placed in twips.
  platform::placeTwips(picture, 0, 0, 9255, 5535);
  // Sized before the label helper below indexes it by role.
  labels_.resize(kLabelCount);
  QFont bold = font();
  bold.setBold(true);
  // Each label is 300 twips high and stored under its role so RefreshBatchFace can set its text
  // later; headings get the bold font.
  const auto label = [&](int role, int l, int t, int w, bool heading = false) {
    auto* lab = new QLabel(picture);
    platform::placeTwips(lab, l, t, w, 300);
    if (heading) lab->setFont(bold);
    labels_[static_cast<size_t>(role)] = lab;
  };
  const auto radio = [&](const char* name, int l, int t, int w) {
    auto* r = new QRadioButton(picture);
    r->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(r, l, t, w, 300);
    // Every radio goes through this window's eventFilter, where Enter moves focus to the next stop
    // instead of acting.
    r->installEventFilter(this);
    return r;
  };
  // The two members are named name_0 and name_1 and get a QButtonGroup of their own, so they
  // exclude only each other and not the other radios on the same picture.
  const auto pair = [&](std::array<QRadioButton*, 2>& g, const char* name, int l0, int l1, int t, int w) {
    g[0] = radio((std::string(name) + "_0").c_str(), l0, t, w);
    g[1] = radio((std::string(name) + "_1").c_str(), l1, t, w);
    auto* group = new QButtonGroup(this);
    group->addButton(g[0]);
    group->addButton(g[1]);
  };
  // The length cap is set on the edit and on its validator alike. The validator also turns letters
  // into capitals. setValueRoom sizes the box for the widest text it is meant to hold, and the
  // event filter gives each box its focus and Enter behaviour.
  const auto box = [&](const QString& name, int l, int t, int w, const QString& alphabet, int max,
                       const QString& widest, bool centred = false) {
    auto* e = new QLineEdit(picture);
    e->setObjectName(name);
    platform::placeTwips(e, l, t, w, 300);
    platform::setValueRoom(e, widest);
    e->setMaxLength(max);
    e->setValidator(new CharValidator(alphabet, max, true, e));
    if (centred) e->setAlignment(Qt::AlignCenter);
    e->installEventFilter(this);
    return e;
  };
  const auto combo = [&](const QString& name, int l, int t, int w) {
    auto* c = new QComboBox(picture);
    c->setObjectName(name);
    platform::placeTwips(c, l, t, w, 300);
    c->installEventFilter(this);
    return c;
  };
  // The range and interval boxes take digits only; frequencies and steps also take a point.
  const QString digits = QStringLiteral("0123456789");
  // The widest values the boxes are made for: a channel number, a frequency,
  // a step, an interval and a five-character name.
  const QString channelRoom = QStringLiteral("000");
  const QString freqRoom = QStringLiteral("000.00000");
  const QString stepRoom = QStringLiteral("000.00");
  const QString intervalRoom = QStringLiteral("00");
  const QString aliasRoom = QStringLiteral("WWWWW");

  // The range strip.
  label(kArea, 120, 105, 700, true);
  pair(OptBatch1, "OptBatch1", 840, 2520, 90, 1600);
  // Range boxes take up to three digits, centred.
  TxtBatch0[0] = box(QStringLiteral("TxtBatch0_0"), 4080, 90, 600, digits, 3, channelRoom, true);
  label(kToChannel, 4800, 105, 1200);
  TxtBatch0[1] = box(QStringLiteral("TxtBatch0_1"), 6000, 90, 600, digits, 3, channelRoom, true);
  auto* hline = new QFrame(picture);
  hline->setFrameShape(QFrame::HLine);
  hline->setFrameShadow(QFrame::Sunken);
  platform::placeTwips(hline, 60, 480, 9135, 30);
  auto* vline = new QFrame(picture);
  vline->setFrameShape(QFrame::VLine);
  vline->setFrameShadow(QFrame::Sunken);
  platform::placeTwips(vline, 6600, 540, 30, 4935);

  // Receive.
  label(kRxHead, 120, 600, 2000, true);
  label(kRxStart, 240, 900, 1800);
  // Start frequencies take up to nine characters and steps up to six.
  TxtBatch1[1] = box(QStringLiteral("TxtBatch1_1"), 2040, 900, 1200, FreqAlphabet(), 9, freqRoom);
  label(kRxStep, 240, 1230, 1800);
  TxtBatch2[1] = box(QStringLiteral("TxtBatch2_1"), 2040, 1230, 1200, FreqAlphabet(), 6, stepRoom);
  label(kHint1, 3300, 1230, 1200);
  pair(OptBatch2A, "OptBatch2A", 4560, 5520, 1230, 960);
  // Transmit.
  label(kTxHead, 120, 1620, 2000, true);
  // The three transmit modes stand on separate rows with their own boxes, so they are made singly
  // and grouped below rather than through pair().
  OptBatch3[0] = radio("OptBatch3_0", 240, 1920, 1800);
  OptBatch3[1] = radio("OptBatch3_1", 240, 2250, 1800);
  TxtBatch1[2] = box(QStringLiteral("TxtBatch1_2"), 2040, 2250, 1200, FreqAlphabet(), 9, freqRoom);
  pair(OptBatch3A, "OptBatch3A", 4560, 5520, 2250, 960);
  OptBatch3[2] = radio("OptBatch3_2", 240, 2580, 1800);
  TxtBatch1[3] = box(QStringLiteral("TxtBatch1_3"), 2040, 2580, 1200, FreqAlphabet(), 9, freqRoom);
  // This group makes the three transmit-mode radios exclusive among themselves only, apart from
  // the plus/minus and direction pairs beside them.
  auto* modes = new QButtonGroup(this);
  for (QRadioButton* r : OptBatch3) modes->addButton(r);
  label(kTxStep, 240, 2910, 1800);
  TxtBatch2[2] = box(QStringLiteral("TxtBatch2_2"), 2040, 2910, 1200, FreqAlphabet(), 6, stepRoom);
  label(kHint2, 3300, 2910, 1200);
  pair(OptBatch3B, "OptBatch3B", 4560, 5520, 2910, 960);
  // Decode.
  label(kDecHead, 120, 3300, 2000, true);
  label(kDecStart, 240, 3600, 840);
  CboBatch[0] = combo(QStringLiteral("CboBatch_0"), 1080, 3600, 1200);
  // The check boxes are found or made by name, then placed and filtered like the other controls.
  ChkBatch4 = platform::named<QCheckBox>(picture, "ChkBatch4");
  platform::placeTwips(ChkBatch4, 2340, 3600, 1020, 300);
  ChkBatch4->installEventFilter(this);
  label(kDecInterval, 3390, 3600, 690);
  TxtBatch3[1] = box(QStringLiteral("TxtBatch3_1"), 4080, 3600, 420, digits, 2, intervalRoom);
  pair(OptBatch4A, "OptBatch4A", 4560, 5520, 3600, 960);
  // Encode.
  label(kEncHead, 120, 4020, 2000, true);
  pair(OptBatch5, "OptBatch5", 240, 1320, 4320, 1080);
  CboBatch[1] = combo(QStringLiteral("CboBatch_1"), 1080, 4680, 1200);
  ChkBatch5 = platform::named<QCheckBox>(picture, "ChkBatch5");
  platform::placeTwips(ChkBatch5, 2340, 4680, 1020, 300);
  ChkBatch5->installEventFilter(this);
  label(kEncInterval, 3390, 4680, 690);
  TxtBatch3[2] = box(QStringLiteral("TxtBatch3_2"), 4080, 4680, 420, digits, 2, intervalRoom);
  pair(OptBatch5A, "OptBatch5A", 4560, 5520, 4680, 960);
  // Slot 0 of these three arrays never holds a box; the boxes use indices 1 to 3, and slot 0 is
  // nulled so it holds a defined value.
  TxtBatch1[0] = TxtBatch2[0] = TxtBatch3[0] = nullptr;

  // The option lists, top to bottom: power, W/N, scan, beat shift, BCL, VOX, OPTION.
  const int order[] = {2, 0, 1, 6, 3, 7, 8};
  for (int m = 0; m < kBatchOptionMembers; ++m) CboBatch6[static_cast<size_t>(m)] = nullptr;
  int y = 660;
  for (int m : order) {
    label(kOpt0 + m, 6720, y, 1140);
    CboBatch6[static_cast<size_t>(m)] = combo(QStringLiteral("CboBatch6_%1").arg(m), 7860, y, 1260);
    y += 420;
  }
  // Members 4 and 5 still get a label and a list, both hidden. load(), RefreshBatchFace() and
  // ApplyBatch() loop over every member and dereference each list.
  for (int m : {4, 5}) {
    label(kOpt0 + m, 6720, 0, 1140);
    labels_[static_cast<size_t>(kOpt0 + m)]->hide();
    CboBatch6[static_cast<size_t>(m)] = combo(QStringLiteral("CboBatch6_%1").arg(m), 7860, 0, 1260);
    CboBatch6[static_cast<size_t>(m)]->hide();
  }
  // The alias row sits 60 twips below the last option list, at 3660 when all seven lists are
  // placed.
  label(kAlias, 6720, y + 60, 1140);
  TxtBatch7 = box(QStringLiteral("TxtBatch7"), 7860, y + 60, 1260, NameAlphabet(), 5, aliasRoom, true);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(picture);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    // Command1[0] is Apply, at 6720 twips. Command1[1] is Close, at 7980 twips.
    platform::placeTwips(b, i == 0 ? 6720 : 7980, 4980, 1140, 375);
    b->installEventFilter(this);
    Command1[static_cast<size_t>(i)] = b;
  }
  connect(Command1[0], &QPushButton::clicked, this, &FrmBatch::ApplyBatch);
  connect(Command1[1], &QPushButton::clicked, this, [this] {
    // Close first hides the subwindow's frame, waits 5 ms, and only then closes the window.
    platform::hideChild(frame());
    QThread::msleep(5);
    closeWindow();
  });

  // Enabling rules and typing rules.
  for (auto* r : {OptBatch1[0], OptBatch1[1], OptBatch3[0], OptBatch3[1], OptBatch3[2], OptBatch5[0], OptBatch5[1]}) {
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) applyEnabling();
    });
  }
  // The check boxes re-run the rules on both states, since checking and unchecking both change
  // what is enabled.
  connect(ChkBatch4, &QCheckBox::toggled, this, [this] { applyEnabling(); });
  connect(ChkBatch5, &QCheckBox::toggled, this, [this] { applyEnabling(); });
  for (int i = 0; i < 2; ++i) {
    // textChanged also fires on text set by code. The resets in load() and applyEnabling()
    // therefore pass through rangeTyped too, and it keeps BatchFrom and BatchTo current.
    connect(TxtBatch0[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, i] { rangeTyped(i); });
  }
  for (QLineEdit* s : {TxtBatch2[1], TxtBatch2[2]}) {
    // textEdited fires only on user edits, so the text capTyped writes back does not trigger it
    // again. Steps are capped at 1000 and intervals at 20.
    connect(s, &QLineEdit::textEdited, this, [this, s] { capTyped(s, 1000); });
  }
  for (QLineEdit* s : {TxtBatch3[1], TxtBatch3[2]}) {
    connect(s, &QLineEdit::textEdited, this, [this, s] { capTyped(s, 20); });
  }

  // clang-format off
  // Tab order; an option group is one stop, taken at its selected member.
  const auto g = [](auto& arr) {
    std::vector<QWidget*> v(arr.begin(), arr.end());
    return v;
  };
  // moveOn() walks this list, not screen positions. The option lists follow a sequence of their
  // own here, and the hidden members 4 and 5 have no stop.
  tabOrder_ = {g(OptBatch1),     {TxtBatch0[0]},  {TxtBatch0[1]},  {TxtBatch1[1]},  {TxtBatch2[1]},
               g(OptBatch2A),    {OptBatch3[0], OptBatch3[1]},     {TxtBatch1[2]},  g(OptBatch3A),
               {OptBatch3[2]},   {TxtBatch1[3]},  {TxtBatch2[2]},  g(OptBatch3B),   {CboBatch[0]},
               {TxtBatch3[1]},   g(OptBatch4A),   {ChkBatch4},     g(OptBatch5),    {CboBatch[1]},
               {TxtBatch3[2]},   g(OptBatch5A),   {ChkBatch5},     {CboBatch6[6]},  {TxtBatch7},
               {CboBatch6[3]},   {CboBatch6[2]},  {CboBatch6[1]},  {CboBatch6[0]},  {Command1[0]},
               {Command1[1]},    {CboBatch6[7]},  {CboBatch6[8]}};
  // Qt's own tab chain is linked through every widget of every stop in this sequence, group
  // members included.
  QWidget* previous = nullptr;
  for (const auto& stop : tabOrder_) {
    for (QWidget* w : stop) {
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
  }
}
// clang-format on

void FrmBatch::load() {
  // The outer size is the picture's 9255 × 5535 twips plus 480 × 600 twips for the frame.
  setOuterSize(platform::twipsToPx(9255 + 480), platform::twipsToPx(5535 + 600));
  // Option lists: placeholders and their selections, then the texts.
  for (int m = 0; m < kBatchOptionMembers; ++m) {
    QComboBox* list = CboBatch6[static_cast<size_t>(m)];
    list->addItems({QStringLiteral("1"), QStringLiteral("2")});
    if (m == 6 || m == 8) list->addItem(QStringLiteral("3"));
    list->setCurrentIndex(m == 3 || m == 7 ? 1 : 0);
  }
  // The tone lists are rebuilt for the current language and cleared first, so a second load does
  // not add the items twice.
  toneList_ = BuildToneList(app().core.LangCode);
  for (QComboBox* list : CboBatch) {
    list->clear();
    for (const std::string& t : toneList_) list->addItem(QString::fromStdString(t));
    // The popup shows at most 16 rows.
    LimitPopupRows(list, 16);
    list->setCurrentIndex(0);
  }
  // Runs only after the items exist, because it renames them and never adds any.
  RefreshBatchFace();
  // The range starts as the whole set, 1 to ChannelCount, and setRangeValues copies it into
  // BatchFrom and BatchTo.
  TxtBatch0[0]->setText(QStringLiteral("1"));
  TxtBatch0[1]->setText(QString::number(app().core.ChannelCount));
  setRangeValues();
  // freqText scales MHz by 100000 units before formatting, so a FreqMin of 136 is passed on as
  // 13600000.
  TxtBatch1[1]->setText(QString::fromStdString(freqText(app().core.FreqMin)));
  TxtBatch1[3]->setText(QString::fromStdString(freqText(app().core.FreqMin)));
  TxtBatch1[2]->setText(QStringLiteral("0.00000"));
  for (QLineEdit* e : {TxtBatch2[1], TxtBatch2[2], TxtBatch3[1], TxtBatch3[2]}) e->setText(QStringLiteral("0"));
  ChkBatch4->setChecked(false);
  ChkBatch5->setChecked(false);
  // The first member of each group starts checked; applyEnabling then derives every enabled state
  // from those choices.
  for (auto* r : {OptBatch1[0], OptBatch2A[0], OptBatch3[0], OptBatch3A[0], OptBatch3B[0], OptBatch4A[0], OptBatch5[0],
                  OptBatch5A[0]}) {
    r->setChecked(true);
  }
  applyEnabling();
  platform::fitTwips(this);
  // Focus is queued until the event loop runs, after the window has been shown. The QPointer skips
  // the call if the button is gone by then.
  QTimer::singleShot(0, OptBatch1[0], [b = QPointer<QRadioButton>(OptBatch1[0])] {
    if (b) b->setFocus();
  });
}

void FrmBatch::RefreshBatchFace() {
  // Every caption comes from the app's resource texts. Compound captions join two texts, such as
  // "All" followed by "Channel".
  const auto t = [this](int n) { return app().resText(n); };
  const auto l = [this](int role, const QString& s) { labels_[static_cast<size_t>(role)]->setText(s); };
  setCaption(t(kText1346BatchChannelEdit));
  Command1[0]->setText(t(kText1347Apply));
  Command1[1]->setText(t(kText1348Close));
  l(kArea, t(kText1351Area));
  OptBatch1[0]->setText(t(kText1244All) + t(kText1352Channel));
  OptBatch1[1]->setText(t(kText1353From) + t(kText1352Channel));
  l(kToChannel, t(kText1354To) + t(kText1352Channel));
  l(kRxHead, t(kText1121RxFreq) + QStringLiteral(":"));
  l(kRxStart, t(kText1356Incept) + t(kText1355Freq) + QStringLiteral("(Mhz)"));
  l(kRxStep, t(kText1262Rx) + t(kText1357Step) + QStringLiteral("(KHz)"));
  l(kHint1, QStringLiteral("(5 - 1000)"));
  l(kHint2, QStringLiteral("(5 - 1000)"));
  // The four direction pairs share the ascending and descending texts.
  for (auto* g : {&OptBatch2A, &OptBatch3B, &OptBatch4A, &OptBatch5A}) {
    (*g)[0]->setText(t(kText1358Ascending));
    (*g)[1]->setText(t(kText1359Descending));
  }
  l(kTxHead, t(kText1122TxFreq) + QStringLiteral(":"));
  OptBatch3[0]->setText(t(kText1360Default));
  OptBatch3[1]->setText(t(kText1361OffsetFreq) + QStringLiteral("(Mhz)"));
  OptBatch3[2]->setText(t(kText1356Incept) + t(kText1355Freq) + QStringLiteral("(Mhz)"));
  l(kTxStep, t(kText1263Tx) + t(kText1357Step) + QStringLiteral("(KHz)"));
  OptBatch3A[0]->setText(t(kText1362Plus));
  OptBatch3A[1]->setText(t(kText1363Minus));
  l(kDecHead, t(kText1364Decode) + QStringLiteral(":"));
  l(kDecStart, t(kText1356Incept));
  l(kDecInterval, t(kText1366Interval));
  l(kEncInterval, t(kText1366Interval));
  ChkBatch4->setText(t(kText1367Random));
  ChkBatch5->setText(t(kText1367Random));
  l(kEncHead, t(kText1365Encode) + QStringLiteral(":"));
  OptBatch5[0]->setText(t(kText1360Default));
  OptBatch5[1]->setText(t(kText1356Incept));
  // Indexed by option member. Slot 5 is never looked up, since member 5 takes the literal "PTT ID"
  // label.
  static constexpr int optLabels[kBatchOptionMembers] = {kText1128WideNarrow, kText1132ScanAdd,   kText1127TxPower,
                                                         kText1129Bcl,        kText1125OptSignal, 0,
                                                         kText1131BeatShift,  kText1382Vox,       kText1383Option};
  for (int m = 0; m < kBatchOptionMembers; ++m) {
    l(kOpt0 + m, m == 5 ? QStringLiteral("PTT ID") : t(optLabels[m]));
    const std::vector<std::string> items = BatchOptionTexts(m, app().core.LangCode);
    QComboBox* list = CboBatch6[static_cast<size_t>(m)];
    // Texts replace placeholders only up to the shorter of the list's count and the text count, so
    // a list never grows here.
    for (int k = 0; k < list->count() && k < static_cast<int>(items.size()); ++k) {
      list->setItemText(k, QString::fromStdString(items[static_cast<size_t>(k)]));
    }
  }
  l(kAlias, t(kText1398Alias) + QStringLiteral(":"));
  for (QComboBox* list : CboBatch) {
    // Item 0 of both tone lists is renamed to the "none" text after the tone names are filled in.
    if (list->count() > 0) list->setItemText(0, t(kText1137None));
  }
}

void FrmBatch::applyEnabling() {
  const bool range = OptBatch1[1]->isChecked();
  TxtBatch0[0]->setEnabled(range);
  TxtBatch0[1]->setEnabled(range);
  // Whole-range mode puts the boxes back to 1..ChannelCount. Their textChanged then refreshes
  // BatchFrom and BatchTo.
  if (!range) {
    TxtBatch0[0]->setText(QStringLiteral("1"));
    TxtBatch0[1]->setText(QString::number(app().core.ChannelCount));
  }
  // Mode 0 is default, 1 is offset and 2 is own start frequency. With OptBatch3[2] checked, mode
  // is 2, and only the start, step and direction controls are enabled.
  const int mode = OptBatch3[1]->isChecked() ? 1 : OptBatch3[2]->isChecked() ? 2 : 0;
  // Default mode resets the offset, start, step and directions, so ApplyBatch reads neutral values
  // for controls it cannot use.
  if (mode == 0) {
    TxtBatch1[2]->setText(QStringLiteral("0.00000"));
    TxtBatch1[3]->setText(QString::fromStdString(freqText(app().core.FreqMin)));
    TxtBatch2[2]->setText(QStringLiteral("0"));
    OptBatch3A[0]->setChecked(true);
    OptBatch3B[0]->setChecked(true);
  }
  TxtBatch1[2]->setEnabled(mode == 1);
  for (QRadioButton* r : OptBatch3A) r->setEnabled(mode == 1);
  TxtBatch1[3]->setEnabled(mode == 2);
  TxtBatch2[2]->setEnabled(mode == 2);
  for (QRadioButton* r : OptBatch3B) r->setEnabled(mode == 2);

  // Random decode disables the start list, the interval and the direction.
  const bool decFree = !ChkBatch4->isChecked();
  CboBatch[0]->setEnabled(decFree);
  TxtBatch3[1]->setEnabled(decFree);
  for (QRadioButton* r : OptBatch4A) r->setEnabled(decFree);

  const bool encOwn = OptBatch5[1]->isChecked();
  if (!encOwn) {
    CboBatch[1]->setCurrentIndex(0);
    TxtBatch3[2]->setText(QStringLiteral("0"));
    // ChkBatch5's toggled signal runs applyEnabling, so it is blocked here. Otherwise this
    // function would re-enter itself halfway through.
    ChkBatch5->blockSignals(true);
    ChkBatch5->setChecked(false);
    ChkBatch5->blockSignals(false);
    OptBatch5A[0]->setChecked(true);
  }
  // The encode start, interval and direction are usable only in own-start mode with random off.
  const bool encFree = encOwn && !ChkBatch5->isChecked();
  ChkBatch5->setEnabled(encOwn);
  CboBatch[1]->setEnabled(encFree);
  TxtBatch3[2]->setEnabled(encFree);
  for (QRadioButton* r : OptBatch5A) r->setEnabled(encFree);
}

// Typing rules.

void FrmBatch::setRangeValues() {
  // BatchFrom and BatchTo follow the boxes' texts through BoxNumber; ApplyBatch clamps them before
  // use.
  BatchFrom = BoxNumber(TxtBatch0[0]->text().toStdString());
  BatchTo = BoxNumber(TxtBatch0[1]->text().toStdString());
}

void FrmBatch::rangeTyped(int i) {
  QLineEdit* e = TxtBatch0[static_cast<size_t>(i)];
  // RangeTyped returns text only when the typed text must change. The box then shows it with the
  // cursor at the end, and the range values are re-read either way.
  if (const std::optional<std::string> shown = RangeTyped(e->text().toStdString(), app().core.ChannelCount)) {
    const QString text = QString::fromStdString(*shown);
    e->setText(text);
    e->setCursorPosition(static_cast<int>(text.size()));
  }
  setRangeValues();
}

void FrmBatch::capTyped(QLineEdit* e, double limit) {
  // CapTyped returns a replacement only when the text must change against the limit. The cursor is
  // then moved to the end.
  if (const std::optional<std::string> shown = CapTyped(e->text().toStdString(), limit)) {
    e->setText(QString::fromStdString(*shown));
    e->end(false);
  }
}

void FrmBatch::arrow(QLineEdit* e, int key) {
  const bool range = isRange(e);
  // Range boxes step within 1..ChannelCount, interval boxes within 0..20.
  const int hi = range ? app().core.ChannelCount : 20;
  e->setText(QString::fromStdString(ArrowStep(e->text().toStdString(), key == Qt::Key_Up, range ? 1 : 0, hi)));
}

// Checks.

void FrmBatch::outOfRange() {
  platform::showMessage(app().mainWidget(), platform::MsgIcon::Exclamation, QStringLiteral("HW-22T"),
                        app().resText(kText1321FreqOutOfRange));
}

void FrmBatch::checkRange(int i) {
  QLineEdit* e = TxtBatch0[static_cast<size_t>(i)];
  QLineEdit* other = TxtBatch0[static_cast<size_t>(1 - i)];
  // The last argument pair tells CheckRangeBox whether this is the "from" box and gives the
  // channel count. It may also return new text for the partner box, which is written before this
  // box's own corrected text.
  const RangeCheck r =
      CheckRangeBox(e->text().toStdString(), other->text().toStdString(), i == 0, app().core.ChannelCount);
  if (r.other) other->setText(QString::fromStdString(*r.other));
  e->setText(QString::fromStdString(r.box));
  setRangeValues();
}

void FrmBatch::showChecked(QLineEdit* e, const FieldCheck& checked) {
  // The corrected text is always written back; the message appears only when the check flags the
  // value as out of range.
  e->setText(QString::fromStdString(checked.text));
  if (checked.outOfRange) outOfRange();
}

void FrmBatch::checkFreq(QLineEdit* e) {
  showChecked(e, CheckFreqBox(e->text().toStdString(), app().core.FreqMin, app().core.FreqMax));
}

void FrmBatch::checkOffset() {
  QLineEdit* e = TxtBatch1[2];
  // The offset is bounded by the core's FreqSpan rather than the minimum and maximum frequencies.
  showChecked(e, CheckOffsetBox(e->text().toStdString(), app().core.FreqSpan));
}

void FrmBatch::checkStep(QLineEdit* e) { e->setText(QString::fromStdString(CheckStepBox(e->text().toStdString()))); }

void FrmBatch::checkInterval(QLineEdit* e) {
  e->setText(QString::fromStdString(CheckIntervalBox(e->text().toStdString())));
}

void FrmBatch::checkBox(QLineEdit* e) {
  // A nested call returns at once. One can come from the FocusOut that a message box raised by a
  // check causes on the same box. Each box matches at most one check, and boxes with none, such as
  // the alias, are left as they are.
  if (checking_) return;
  checking_ = true;
  if (e == TxtBatch0[0]) checkRange(0);
  if (e == TxtBatch0[1]) checkRange(1);
  if (e == TxtBatch1[1] || e == TxtBatch1[3]) checkFreq(e);
  if (e == TxtBatch1[2]) checkOffset();
  if (isStep(e)) checkStep(e);
  if (isInterval(e)) checkInterval(e);
  checking_ = false;
}

bool FrmBatch::isRange(QObject* o) const { return o == TxtBatch0[0] || o == TxtBatch0[1]; }
bool FrmBatch::isInterval(QObject* o) const { return o == TxtBatch3[1] || o == TxtBatch3[2]; }
bool FrmBatch::isStep(QObject* o) const { return o == TxtBatch2[1] || o == TxtBatch2[2]; }

void FrmBatch::moveOn(QWidget* from) {
  // The stop after the one holding `from`, passing over disabled and hidden
  // controls; a group is entered at its selected member.
  const size_t n = tabOrder_.size();
  // If `from` is in no stop, `at` stays 0 and the search starts at the second stop.
  size_t at = 0;
  for (size_t k = 0; k < n; ++k) {
    if (std::find(tabOrder_[k].begin(), tabOrder_[k].end(), from) != tabOrder_[k].end()) at = k;
  }
  // At most n steps, the last of which wraps back to the starting stop. If no control qualifies,
  // focus stays where it is.
  for (size_t step = 1; step <= n; ++step) {
    const std::vector<QWidget*>& stop = tabOrder_[(at + step) % n];
    QWidget* target = nullptr;
    for (QWidget* w : stop) {
      auto* r = qobject_cast<QRadioButton*>(w);
      // A radio counts only when it is checked, so a group is entered at its selected member. When
      // more than one widget qualifies, the last one wins.
      if (w->isEnabled() && !w->isHidden() && (!r || r->isChecked())) target = w;
    }
    if (target) {
      target->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void FrmBatch::ApplyBatch() {
  // Every box is checked first, so the values read below are the corrected ones.
  for (QLineEdit* e : {TxtBatch0[0], TxtBatch0[1], TxtBatch1[1], TxtBatch1[2], TxtBatch1[3], TxtBatch2[1], TxtBatch2[2],
                       TxtBatch3[1], TxtBatch3[2]}) {
    checkBox(e);
  }
  const HwCore& core = app().core;
  BatchParams p;
  // ClampBatchRange bounds the stored range to the channel count before it reaches the generator.
  const BatchRange range = ClampBatchRange(BatchFrom, BatchTo, core.ChannelCount);
  p.from = range.from;
  p.to = range.to;
  p.rxStart = TxtBatch1[1]->text().toStdString();
  p.rxStepKhz = TxtBatch2[1]->text().toStdString();
  // Direction is +1 for ascending and -1 for descending, and the offset sign is +1 for plus. The
  // same rule holds for the other direction fields.
  p.rxDir = OptBatch2A[0]->isChecked() ? 1 : -1;
  p.txMode = OptBatch3[1]->isChecked() ? 1 : OptBatch3[2]->isChecked() ? 2 : 0;
  p.txOffset = TxtBatch1[2]->text().toStdString();
  p.offsetSign = OptBatch3A[0]->isChecked() ? 1 : -1;
  p.txStart = TxtBatch1[3]->text().toStdString();
  p.txStepKhz = TxtBatch2[2]->text().toStdString();
  p.txDir = OptBatch3B[0]->isChecked() ? 1 : -1;
  p.decPos = CboBatch[0]->currentIndex();
  p.decInterval = TxtBatch3[1]->text().toStdString();
  p.decDir = OptBatch4A[0]->isChecked() ? 1 : -1;
  p.decRandom = ChkBatch4->isChecked();
  p.encMode = OptBatch5[1]->isChecked() ? 1 : 0;
  p.encPos = CboBatch[1]->currentIndex();
  p.encInterval = TxtBatch3[2]->text().toStdString();
  p.encDir = OptBatch5A[0]->isChecked() ? 1 : -1;
  p.encRandom = ChkBatch5->isChecked();
  for (int m = 0; m < kBatchOptionMembers; ++m)
    p.options[static_cast<size_t>(m)] = CboBatch6[static_cast<size_t>(m)]->currentIndex();
  p.alias = TxtBatch7->text().toStdString();
  p.freqMin = core.FreqMin;
  p.freqMax = core.FreqMax;
  p.channelCount = core.ChannelCount;

  ChannelWindowBase& grid = app().channelWindow();
  // Each generated row is written into the channel window through writeRow, by channel number; the
  // tone pick goes to the generator.
  for (const BatchRow& row : GenerateBatch(p, core.LangCode, pick_)) grid.writeRow(row.channel, row.cells);
}

bool FrmBatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // On a button, Enter is passed on to the button itself. Anywhere else it checks the box if
    // there is one, moves to the next stop, and is consumed.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (qobject_cast<QPushButton*>(watched)) return false;
      if (edit) checkBox(edit);
      moveOn(static_cast<QWidget*>(watched));
      return true;
    }
    // Escape in a box is consumed and goes no further.
    if (edit && key->key() == Qt::Key_Escape) return true;
    // Up and Down step the value only in the range and interval boxes.
    if (edit && (isRange(edit) || isInterval(edit)) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      arrow(edit, key->key());
      return true;
    }
  } else if (edit && type == QEvent::FocusIn && edit != TxtBatch7) {
    QTimer::singleShot(0, edit, [e = QPointer<QLineEdit>(edit)] {
      if (e) e->selectAll();
    });
  } else if (edit && type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    checkBox(edit);
  }
  return MarkedChildWindow::eventFilter(watched, event);
}

}  // namespace hw
