#include "common/jobticket/xmlparser/libxmlparser.h"

#include "common/jobticket/xmlparser/dtdpool.h"
#include "common/jobticket/xmlparser/libxmldom.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "common/jobticket/xmlparser/xmlfailure.h"
#include "platform/bytereader.h"
#include "platform/files.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// The first error of one parse, as the error text reports it.
struct ParseError {
  int code = 0;
  int line = 0;
  int column = 0;
  bool inDtd = false; // the error lies in the DTD rather than in the document
  std::string reason;
};

// What the SAX hooks of one parse need. The hooks reach it through a thread-local pointer,
// because libxml2 hands some of them its validation context rather than the parser context.
struct ParseState {
  bool validate = false;
  // The DTD is parsed with each document (as libxml2 does by itself) rather than taken from
  // the pool.
  bool dtdEachParse = false;
  // This parse only prepares the DTD for the pool: it stops once the DTD is loaded.
  bool preparingDtd = false;
  TString dtdPath;                       // the DTD file that a validated document may name
  bool builtInDtd = false;               // the DTD path names no directory: the DTD built into the library
  std::string dtdPathUtf8;               // as libxml2 names the DTD in its errors
  std::vector<std::uint8_t> dtdBytes;    // the DTD file's bytes
  std::span<const std::uint8_t> dtdText; // the DTD's bytes (the file's, or the built-in copy)
  bool dtdRead = false;
  const std::uint8_t* documentBytes = nullptr;
  std::size_t documentLength = 0;
  bool dtdLoaded = false;
  std::size_t elements = 0;
  bool stopAtRoot = false; // only the root element's name is wanted
  std::string rootName;
  bool failed = false;
  ParseError error;
  bool anyMessage = false;             // libxml2 reported something, a warning at least
  DtdLease dtdLease;                   // the pooled DTD that the document uses
  std::optional<PreparedDtd> prepared; // what preparing the DTD made, when it can be reused
};

thread_local ParseState* tCurrentParse = nullptr;

class CurrentParse {
public:
  explicit CurrentParse(ParseState& state) : previous_(std::exchange(tCurrentParse, &state)) {}
  ~CurrentParse() { tCurrentParse = previous_; }
  CurrentParse(const CurrentParse&) = delete;
  CurrentParse& operator=(const CurrentParse&) = delete;

private:
  ParseState* previous_;
};

void recordError(ParseState& state, ParseError error) {
  if (state.failed) return;
  state.failed = true;
  while (!error.reason.empty() && (error.reason.back() == '\n' || error.reason.back() == '\r')) error.reason.pop_back();
  // libxml2 advises an option of its own for some limits (nesting depth among them), which no
  // user can set; the limit itself is the reason.
  constexpr std::string_view kAdvice = " use XML_PARSE_HUGE option";
  if (const std::size_t at = error.reason.find(kAdvice); at != std::string::npos)
    error.reason.erase(at, kAdvice.size());
  state.error = std::move(error);
}

// Rejects the document for a rule of our own and stops the parser at once.
void reject(void* context, std::string reason) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  if (tCurrentParse != nullptr) {
    const bool hasInput = ctxt != nullptr && ctxt->input != nullptr;
    // Positions refer to the DTD only while the parser reads the DTD itself.
    const bool inDtd =
        hasInput && ctxt->input->filename != nullptr && tCurrentParse->dtdPathUtf8 == ctxt->input->filename;
    recordError(*tCurrentParse, ParseError{XML_ERR_USER_STOP, hasInput ? ctxt->input->line : 0,
                                           hasInput ? ctxt->input->col : 0, inDtd, std::move(reason)});
  }
  if (ctxt != nullptr) xmlStopParser(ctxt);
}

void onError(void* /*context*/, xmlErrorPtr error) {
  if (tCurrentParse == nullptr || error == nullptr) return;
  tCurrentParse->anyMessage = true;
  if (error->level < XML_ERR_ERROR) return;
  const bool inDtd = error->file != nullptr && tCurrentParse->dtdPathUtf8 == error->file;
  recordError(*tCurrentParse, ParseError{error->code, error->line, error->int2, inDtd,
                                         error->message != nullptr ? error->message : ""});
}

void onInternalSubset(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
  if (systemId != nullptr && toXmlText(kTpifDtdName) != chars(systemId)) {
    reject(context, std::string("The document names the DTD '") + chars(systemId) + "'; only '" +
                        toXmlText(kTpifDtdName) + "' may be named");
    return;
  }
  xmlSAX2InternalSubset(context, name, externalId, systemId);
}

// Only the external subset, which can only be our own DTD, may declare parameter entities;
// no document may declare an external entity.
void onEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                  xmlChar* content) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  const bool inOwnDtd = ctxt->inSubset == 2;
  const std::string entity = name != nullptr ? chars(name) : "";
  switch (type) {
  case XML_EXTERNAL_GENERAL_PARSED_ENTITY:
  case XML_EXTERNAL_GENERAL_UNPARSED_ENTITY:
  case XML_EXTERNAL_PARAMETER_ENTITY:
    reject(context, "The external entity '" + entity + "' is not allowed");
    return;
  case XML_INTERNAL_PARAMETER_ENTITY:
    if (!inOwnDtd) {
      reject(context, "The parameter entity '" + entity + "' is not allowed");
      return;
    }
    break;
  default:
    break;
  }
  xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
}

void onUnparsedEntityDecl(void* context, const xmlChar* name, const xmlChar* /*publicId*/, const xmlChar* /*systemId*/,
                          const xmlChar* /*notationName*/) {
  reject(context, std::string("The external entity '") + (name != nullptr ? chars(name) : "") + "' is not allowed");
}

// A document's own DOCTYPE may not declare elements or attributes: such declarations would
// change what validation accepts (an ATTLIST could allow any syntax), and validation must mean
// what our DTD says. The DTD itself (the external subset) declares them as usual.
void onElementDecl(void* context, const xmlChar* name, int type, xmlElementContentPtr content) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  if (ctxt->inSubset == 1) {
    reject(context, "The document declares the element '" + std::string(name != nullptr ? chars(name) : "") +
                        "' in its own DOCTYPE; only the DTD may declare elements");
    return;
  }
  xmlSAX2ElementDecl(context, name, type, content);
}

void onAttributeDecl(void* context, const xmlChar* element, const xmlChar* name, int type, int def,
                     const xmlChar* defaultValue, xmlEnumerationPtr tree) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  if (ctxt->inSubset == 1) {
    xmlFreeEnumeration(tree); // the handler owns it
    reject(context, "The document declares the attribute '" + std::string(name != nullptr ? chars(name) : "") +
                        "' of '" + std::string(element != nullptr ? chars(element) : "") +
                        "' in its own DOCTYPE; only the DTD may declare attributes");
    return;
  }
  xmlSAX2AttributeDecl(context, element, name, type, def, defaultValue, tree);
}

// Refuses an element beyond the ceilings before libxml2 builds its node: more XML attributes
// than any element of our documents carries (building many attributes of one element takes
// libxml2 quadratic time), or more elements than any of our documents holds.
void onStartElementNs(void* context, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                      int nb_namespaces, const xmlChar** namespaces, int nb_attributes, int nb_defaulted,
                      const xmlChar** attributes) {
  ParseState* state = tCurrentParse;
  if (state != nullptr && state->stopAtRoot) {
    state->rootName = chars(localname);
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    return;
  }
  if (state != nullptr && nb_attributes > static_cast<int>(kMaxXmlAttributesPerElement)) {
    reject(context, "The element '" + std::string(chars(localname)) + "' carries " + std::to_string(nb_attributes) +
                        " attributes; at most " + std::to_string(kMaxXmlAttributesPerElement) + " are allowed");
    return;
  }
  if (state != nullptr && ++state->elements > kMaxXmlElements) {
    reject(context, "The document holds more than " + std::to_string(kMaxXmlElements) + " elements");
    return;
  }
  xmlSAX2StartElementNs(context, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                        attributes);
}

// Reads the DTD that the parse validates against, once per parse; false, with the parse
// rejected, when it cannot be read.
bool readDtd(void* context, ParseState& state) {
  if (state.dtdRead) return true;
  if (state.builtInDtd) {
    state.dtdText = builtInTpifDtd();
  } else if (platform::readWholeFile(state.dtdPath, state.dtdBytes) != 0 ||
             state.dtdBytes.size() > static_cast<std::size_t>(INT_MAX)) {
    reject(context, "Cannot read the DTD '" + state.dtdPathUtf8 + "'");
    return false;
  } else {
    state.dtdText = state.dtdBytes;
  }
  state.dtdRead = true;
  return true;
}

// Whether the parse may load the DTD that the document names: only a validating parse, only
// our own DTD, and only once.
bool mayLoadDtd(void* context, const ParseState* state, const xmlChar* systemId) {
  const auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  const std::string wanted = systemId != nullptr ? chars(systemId) : "";
  if (state == nullptr || !state->validate || ctxt->inSubset != 2 || state->dtdLoaded ||
      wanted != toXmlText(kTpifDtdName)) {
    reject(context, "The external entity '" + wanted + "' is not allowed");
    return false;
  }
  return true;
}

// libxml2 asks here for the external subset of a document (the DTD that its DOCTYPE names)
// when the DTD is parsed with the document. Nothing else is ever resolved.
xmlParserInputPtr onResolveEntity(void* context, const xmlChar* /*publicId*/, const xmlChar* systemId) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  ParseState* state = tCurrentParse;
  if (!mayLoadDtd(context, state, systemId) || !readDtd(context, *state)) return nullptr;
  xmlParserInputBufferPtr buffer =
      xmlParserInputBufferCreateMem(reinterpret_cast<const char*>(state->dtdText.data()),
                                    static_cast<int>(state->dtdText.size()), XML_CHAR_ENCODING_NONE);
  if (buffer == nullptr) {
    reject(context, "Out of memory loading the DTD");
    return nullptr;
  }
  xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
  if (input == nullptr) {
    xmlFreeParserInputBuffer(buffer);
    reject(context, "Out of memory loading the DTD");
    return nullptr;
  }
  input->filename = chars(xmlStrdup(reinterpret_cast<const xmlChar*>(state->dtdPathUtf8.c_str())));
  state->dtdLoaded = true;
  return input;
}

struct XmlMemoryFree {
  void operator()(xmlChar* memory) const { xmlFree(memory); }
};

struct ValidContextFree {
  void operator()(xmlValidCtxt* validation) const { xmlFreeValidCtxt(validation); }
};

// Routes every message of libxml2 on this thread, for the life of the object, to onError, so
// that libxml2 prints nothing of its own (encoding errors, for one, bypass the parser context's
// handler); the handlers before are restored afterwards.
class ErrorHandlers {
public:
  ErrorHandlers()
      : structured_(xmlStructuredError), structuredContext_(xmlStructuredErrorContext), generic_(xmlGenericError),
        genericContext_(xmlGenericErrorContext) {
    xmlSetStructuredErrorFunc(nullptr, onError);
    xmlSetGenericErrorFunc(nullptr, ignoreGeneric);
  }
  ~ErrorHandlers() {
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
    xmlSetGenericErrorFunc(genericContext_, generic_);
  }
  ErrorHandlers(const ErrorHandlers&) = delete;
  ErrorHandlers& operator=(const ErrorHandlers&) = delete;

private:
  // A message without structure carries nothing the structured handler has not recorded.
  static void ignoreGeneric(void* /*context*/, const char* /*format*/, ...) {}

  xmlStructuredErrorFunc structured_;
  void* structuredContext_;
  xmlGenericErrorFunc generic_;
  void* genericContext_;
};

struct ContextFree {
  void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES;
constexpr int kValidatingParseOptions = kParseOptions | XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID;

void installHandlers(xmlParserCtxtPtr ctxt);

// A DTD can be parsed once and lent to many documents when nothing of it depends on the
// document it is parsed for, and when what its parse leaves in the parser context is known to
// us (see lendDtd). Not so for a DTD that declares general entities (the parser keeps what it
// expands in the entity, tied to the document), notations, attributes of the entity or
// notation types (checked against the document's own declarations) or default attribute
// values (the parser context keeps them in a form of its own): such a DTD is parsed with each
// document, as libxml2 does by itself.
bool holdsNothingOfADocument(xmlDtd* dtd) {
  if (dtd->entities != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->entities)) > 0) return false;
  if (dtd->notations != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->notations)) > 0) return false;
  bool plain = true;
  if (dtd->attributes != nullptr) {
    xmlHashScan(
        static_cast<xmlHashTablePtr>(dtd->attributes),
        [](void* payload, void* data, const xmlChar* /*name*/) {
          const auto* attribute = static_cast<const xmlAttribute*>(payload);
          if (attribute->atype == XML_ATTRIBUTE_ENTITY || attribute->atype == XML_ATTRIBUTE_ENTITIES ||
              attribute->atype == XML_ATTRIBUTE_NOTATION || attribute->defaultValue != nullptr) {
            *static_cast<bool*>(data) = false;
          }
        },
        &plain);
  }
  return plain;
}

// libxml2 compiles an element's content model the first time it validates the element, and
// reports a model that is not deterministic only then. The copy that the pool lends has them
// all compiled, so that no document finds a model half made; a DTD with a model that does not
// compile is not lent.
bool compileContentModels(xmlParserCtxtPtr ctxt, xmlDtd* dtd) {
  if (dtd->elements == nullptr) return true;
  struct Compile {
    xmlValidCtxtPtr validation;
    bool compiled;
  } compile{&ctxt->vctxt, true};
  xmlHashScan(
      static_cast<xmlHashTablePtr>(dtd->elements),
      [](void* payload, void* data, const xmlChar* /*name*/) {
        auto* element = static_cast<xmlElement*>(payload);
        auto* job = static_cast<Compile*>(data);
        if (element->etype == XML_ELEMENT_TYPE_ELEMENT && xmlValidBuildContentModel(job->validation, element) != 1)
          job->compiled = false;
      },
      &compile);
  return compile.compiled;
}

// The parser context's table of the attributes whose values it normalises, as it stands once
// the DTD is parsed: the attributes of every type but CDATA, which the parser drops from the
// table after the DTD (an empty table is dropped).
std::optional<xmlHashTablePtr> copyNormalisedAttributes(xmlHashTablePtr special) {
  if (special == nullptr) return nullptr;
  struct Copy {
    xmlHashTablePtr table;
    bool copied;
  } copy{xmlHashCreate(16), true};
  if (copy.table == nullptr) return std::nullopt;
  xmlHashScanFull(
      special,
      [](void* payload, void* data, const xmlChar* element, const xmlChar* attribute, const xmlChar* /*unused*/) {
        auto* job = static_cast<Copy*>(data);
        if (static_cast<int>(reinterpret_cast<std::ptrdiff_t>(payload)) == XML_ATTRIBUTE_CDATA) return;
        if (xmlHashAddEntry2(job->table, element, attribute, payload) != 0) job->copied = false;
      },
      &copy);
  if (!copy.copied) {
    xmlHashFree(copy.table, nullptr);
    return std::nullopt;
  }
  if (xmlHashSize(copy.table) == 0) {
    xmlHashFree(copy.table, nullptr);
    return nullptr;
  }
  return copy.table;
}

// The external subset hook of the parse that prepares a DTD for the pool: loads the DTD as a
// document's parse does, notes what the load left in the parser context, and stops.
void prepareWhileLoading(xmlParserCtxtPtr ctxt, ParseState& state, const xmlChar* name, const xmlChar* externalId,
                         const xmlChar* systemId) {
  const unsigned long referencesBefore = ctxt->nbentities;
  const unsigned long bytesBefore = ctxt->sizeentities;
  xmlSAX2ExternalSubset(ctxt, name, externalId, systemId);
  xmlDtd* dtd = ctxt->myDoc != nullptr ? ctxt->myDoc->extSubset : nullptr;
  // Whatever libxml2 reports while it reads the DTD, a warning even, is left for the parse of
  // each document to report as it always did.
  bool reusable = state.dtdLoaded && !state.anyMessage && !state.failed && ctxt->wellFormed != 0 && ctxt->valid != 0 &&
                  dtd != nullptr && ctxt->attsDefault == nullptr && ctxt->external == 1 && holdsNothingOfADocument(dtd);
  reusable = reusable && compileContentModels(ctxt, dtd) && !state.anyMessage;
  if (reusable) {
    if (const std::optional<xmlHashTablePtr> normalised = copyNormalisedAttributes(ctxt->attsSpecial)) {
      PreparedDtd prepared;
      prepared.dtd = dtd;
      prepared.normalisedAttributes = *normalised;
      prepared.entityReferences = ctxt->nbentities - referencesBefore;
      prepared.entityBytes = ctxt->sizeentities - bytesBefore;
      prepared.hasParameterEntityReferences = ctxt->hasPErefs != 0;
      state.prepared = prepared;
    }
  }
  xmlStopParser(ctxt);
}

// Parses the DTD of a document's parse on its own, for the pool: through a document that names
// the DTD and holds nothing else, with the options and hooks of a validating parse, so that
// the DTD comes out as the document's own parse would make it. Nothing when the DTD cannot
// be lent.
std::optional<PreparedDtd> prepareDtd(const ParseState& document) {
  ParseState state;
  state.validate = true;
  state.preparingDtd = true;
  state.dtdPath = document.dtdPath;
  state.builtInDtd = document.builtInDtd;
  state.dtdPathUtf8 = document.dtdPathUtf8;
  state.dtdText = document.dtdText;
  state.dtdRead = true;
  const std::string carrier = "<!DOCTYPE dtd SYSTEM \"" + toXmlText(kTpifDtdName) + "\"><dtd/>";
  state.documentBytes = reinterpret_cast<const std::uint8_t*>(carrier.data());
  state.documentLength = carrier.size();
  std::unique_ptr<xmlParserCtxt, ContextFree> ctxt(
      xmlCreateMemoryParserCtxt(carrier.data(), static_cast<int>(carrier.size())));
  if (ctxt == nullptr) return std::nullopt;
  xmlCtxtUseOptions(ctxt.get(), kValidatingParseOptions);
  installHandlers(ctxt.get());
  {
    CurrentParse current(state);
    const ErrorHandlers handlers;
    xmlParseDocument(ctxt.get());
  }
  xmlDoc* doc = std::exchange(ctxt->myDoc, nullptr);
  if (!state.prepared.has_value() || doc == nullptr || doc->extSubset != state.prepared->dtd) {
    if (state.prepared.has_value() && state.prepared->normalisedAttributes != nullptr)
      xmlHashFree(state.prepared->normalisedAttributes, nullptr);
    xmlFreeDoc(doc);
    return std::nullopt;
  }
  PreparedDtd prepared = *state.prepared;
  prepared.carrier = doc;
  return prepared;
}

void replaceText(const xmlChar*& field, const xmlChar* text) {
  xmlFree(const_cast<xmlChar*>(field));
  field = text != nullptr ? xmlStrdup(text) : nullptr;
}

// Gives the document the pooled DTD as its external subset and leaves the parser context as
// parsing the DTD with the document would have left it: the table of attributes to normalise,
// the counts of entity use, and the marks of a parameter entity reference and of an external
// subset read. Nothing else of the context changes when a DTD that the pool lends is parsed.
void lendDtd(xmlParserCtxtPtr ctxt, const PreparedDtd& prepared, const xmlChar* name, const xmlChar* externalId,
             const xmlChar* systemId) {
  xmlDtd* dtd = prepared.dtd;
  replaceText(dtd->name, name);
  replaceText(dtd->ExternalID, externalId);
  replaceText(dtd->SystemID, systemId);
  ctxt->myDoc->extSubset = dtd;
  ctxt->attsSpecial = prepared.normalisedAttributes;
  ctxt->nbentities += prepared.entityReferences;
  ctxt->sizeentities += prepared.entityBytes;
  if (prepared.hasParameterEntityReferences) ctxt->hasPErefs = 1;
  ctxt->external = 1;
}

// libxml2 loads the external subset here, once the DOCTYPE is read: the pool lends the parsed
// DTD when it can, or the DTD is parsed with the document.
void onExternalSubset(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  ParseState* state = tCurrentParse;
  // When libxml2 loads a DTD at all.
  const bool load = (externalId != nullptr || systemId != nullptr) && (ctxt->validate != 0 || ctxt->loadsubset != 0) &&
                    ctxt->wellFormed != 0 && ctxt->myDoc != nullptr;
  if (!load || state == nullptr || state->dtdEachParse) {
    xmlSAX2ExternalSubset(context, name, externalId, systemId);
    return;
  }
  if (state->preparingDtd) {
    prepareWhileLoading(ctxt, *state, name, externalId, systemId);
    return;
  }
  try {
    if (!mayLoadDtd(context, state, systemId) || !readDtd(context, *state)) return;
    DtdLease lease =
        DtdPool::shared().acquire(state->dtdPathUtf8, state->dtdText, [state] { return prepareDtd(*state); });
    if (!lease || ctxt->attsSpecial != nullptr || ctxt->myDoc->extSubset != nullptr) {
      xmlSAX2ExternalSubset(context, name, externalId, systemId);
      return;
    }
    lendDtd(ctxt, *lease, name, externalId, systemId);
    state->dtdLease = std::move(lease);
    state->dtdLoaded = true;
  } catch (...) {
    reject(context, "Out of memory loading the DTD");
  }
}

void installHandlers(xmlParserCtxtPtr ctxt) {
  xmlSAXHandler* sax = ctxt->sax;
  sax->internalSubset = onInternalSubset;
  sax->externalSubset = onExternalSubset;
  sax->entityDecl = onEntityDecl;
  sax->unparsedEntityDecl = onUnparsedEntityDecl;
  sax->resolveEntity = onResolveEntity;
  sax->startElementNs = onStartElementNs;
  // Comments and processing instructions are dropped as they are read: no node is built for
  // them, and the text on both sides of one runs on in the same text node.
  sax->comment = nullptr;
  sax->processingInstruction = nullptr;
  sax->elementDecl = onElementDecl;
  sax->attributeDecl = onAttributeDecl;
  sax->serror = onError;
  sax->initialized = XML_SAX2_MAGIC;
}

// Whether the element carries xml:space: 1 "preserve", 0 "default", -1 absent.
int ownSpacePreserve(xmlNodePtr element) {
  for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next) {
    if (attr->ns == nullptr || attr->ns->prefix == nullptr || std::strcmp(chars(attr->ns->prefix), "xml") != 0 ||
        std::strcmp(chars(attr->name), "space") != 0) {
      continue;
    }
    const xmlNode* text = attr->children;
    const bool preserve = text != nullptr && text->next == nullptr && text->content != nullptr &&
                          std::strcmp(chars(text->content), "preserve") == 0;
    return preserve ? 1 : 0;
  }
  return -1;
}

// Loads the tree as a DOM that does not preserve white space: text nodes that hold only white
// space are dropped, but under xml:space="preserve". (Comments and processing instructions
// were dropped while parsing, the text around them joined.)
void normaliseTree(xmlDocPtr doc) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root == nullptr) return;
  std::vector<std::pair<xmlNodePtr, bool>> pending{{root, ownSpacePreserve(root) == 1}};
  while (!pending.empty()) {
    const auto [element, preserve] = pending.back();
    pending.pop_back();
    for (xmlNodePtr child = element->children; child != nullptr;) {
      xmlNodePtr next = child->next;
      if (child->type == XML_TEXT_NODE && !preserve && xmlIsBlankNode(child)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else if (child->type == XML_ELEMENT_NODE) {
        const int own = ownSpacePreserve(child);
        pending.emplace_back(child, own == -1 ? preserve : own == 1);
      }
      child = next;
    }
  }
}

// The line of the buffer with this 1-based number (without its line break), cut to a window
// around the column, and the byte position of the column from the start of the buffer.
std::pair<std::string, std::size_t> sourceLine(const std::uint8_t* bytes, std::size_t length, int line, int column) {
  if (bytes == nullptr || line <= 0) return {std::string(), 0};
  std::size_t start = 0;
  for (int current = 1; current < line && start < length; ++start) {
    if (bytes[start] == '\n') ++current;
  }
  if (start >= length) return {std::string(), length};
  std::size_t end = start;
  while (end < length && bytes[end] != '\n' && bytes[end] != '\r') ++end;
  const std::size_t offset = column > 0 ? std::min<std::size_t>(static_cast<std::size_t>(column) - 1, end - start) : 0;
  constexpr std::size_t kWindow = 160;
  const std::size_t from = start + (offset > kWindow / 2 ? offset - kWindow / 2 : 0);
  const std::size_t to = std::min(end, from + kWindow);
  // A UTF-16 document's excerpt holds zero bytes, which would cut the message wherever it is
  // shown as a C string; they are left out.
  std::string excerpt(reinterpret_cast<const char*>(bytes) + from, to - from);
  std::erase(excerpt, '\0');
  return {std::move(excerpt), start + offset};
}

TString parseErrorText(const ParseState& state) {
  if (!state.failed) return u"No libxml2 Parse Error reported (error code = 0)";
  const ParseError& error = state.error;
  const auto [text, position] = error.inDtd
                                    ? sourceLine(state.dtdText.data(), state.dtdText.size(), error.line, error.column)
                                    : sourceLine(state.documentBytes, state.documentLength, error.line, error.column);
  return tformat("libxml2 Parse Error on line %ld and column %ld (%ld from start of file)\r\n\t%s\r\nError Code "
                 "%ld/0x%lx: Reason=%s",
                 error.line, error.column, position, text, error.code, error.code, error.reason);
}

// libxml2 checks each attribute of a start tag against all the attributes before it, which
// takes quadratic time in a tag with very many of them, before any handler of ours sees the
// tag. This linear scan of the raw text refuses such a tag first: it counts the "=" outside
// quoted values from a "<" that opens a start tag up to its ">". Comments, processing
// instructions and declarations open no start tag. The text is read in bytes, or in 16-bit
// units when it begins as UTF-16 does (a byte order mark, or "<" with a zero byte), so that no
// byte of another character is taken for markup.
struct CrowdedTag {
  int line = 0;
  int column = 0;
};

std::optional<CrowdedTag> findCrowdedTag(const std::uint8_t* bytes, std::size_t length, std::size_t limit) {
  std::size_t width = 1;
  bool bigEndian = false;
  if (length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == '<' && bytes[1] == 0))) {
    width = 2;
  } else if (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'))) {
    width = 2;
    bigEndian = true;
  }
  const auto unitAt = [&](std::size_t at) -> unsigned {
    if (width == 1) return bytes[at];
    return bigEndian ? platform::loadU16BigEndian(bytes + at) : platform::loadU16(bytes + at);
  };
  bool inTag = false;
  unsigned quote = 0;
  std::size_t equals = 0;
  int line = 1;
  int column = 0;
  for (std::size_t at = 0; at + width <= length; at += width) {
    const unsigned unit = unitAt(at);
    ++column;
    if (unit == '\n') {
      ++line;
      column = 0;
    }
    if (!inTag) {
      if (unit == '<' && at + 2 * width <= length) {
        const unsigned next = unitAt(at + width);
        inTag = next != '!' && next != '?' && next != '/';
        equals = 0;
        quote = 0;
        // A comment, processing instruction or CDATA section holds no markup: skip to its end.
        const auto startsWith = [&](std::string_view text) {
          if (at + text.size() * width > length) return false;
          for (std::size_t i = 0; i < text.size(); ++i) {
            if (unitAt(at + i * width) != static_cast<unsigned char>(text[i])) return false;
          }
          return true;
        };
        std::string_view end;
        if (startsWith("<!--")) {
          end = "-->";
        } else if (startsWith("<![CDATA[")) {
          end = "]]>";
        } else if (startsWith("<?")) {
          end = "?>";
        }
        if (!end.empty()) {
          // The closing text (two or three units) ends at the first unit that completes it.
          unsigned before1 = 0;
          unsigned before2 = 0;
          bool closed = false;
          for (at += width; at + width <= length && !closed; at += width) {
            const unsigned skipped = unitAt(at);
            if (skipped == '\n') {
              ++line;
              column = 0;
            } else {
              ++column;
            }
            const auto last = [&](std::size_t i) { return static_cast<unsigned char>(end[end.size() - 1 - i]); };
            closed = skipped == last(0) && before1 == last(1) && (end.size() < 3 || before2 == last(2));
            before2 = before1;
            before1 = skipped;
          }
          inTag = false;
          at -= width; // the loop steps past the last unit of the closing text
        }
      }
    } else if (quote != 0) {
      if (unit == quote) quote = 0;
    } else if (unit == '"' || unit == '\'') {
      quote = unit;
    } else if (unit == '>') {
      inTag = false;
    } else if (unit == '=' && ++equals > limit) {
      return CrowdedTag{line, column};
    }
  }
  return std::nullopt;
}

void initialiseLibXml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// The directory part of a path, up to and including its last separator; empty without one.
TString directoryOf(const TString& path) {
  const std::size_t cut = path.find_last_of(u"\\/");
  return cut == TString::npos ? TString() : path.substr(0, cut + 1);
}

} // namespace

void LibXmlParser::DocFree::operator()(xmlDoc* doc) const { freeDocumentKeepingPooledDtd(doc); }

LibXmlParser::LibXmlParser(TString name, bool validate, DtdLoading dtdLoading)
    : TarvoXmlParser(std::move(name), validate), dtdLoading_(dtdLoading) {
  initialiseLibXml();
}

LibXmlParser::~LibXmlParser() = default;

void LibXmlParser::parse(const std::uint8_t* bytes, std::size_t length) { run(bytes, length, false); }

TString LibXmlParser::parseRootElementName(const std::uint8_t* bytes, std::size_t length) {
  const std::string name = run(bytes, length, true);
  return fromXmlText(reinterpret_cast<const xmlChar*>(name.c_str()));
}

std::string LibXmlParser::run(const std::uint8_t* bytes, std::size_t length, bool rootOnly) {
  try {
    ParseState state;
    state.validate = getValidate() && !rootOnly;
    state.stopAtRoot = rootOnly;
    state.dtdEachParse = dtdLoading_ == DtdLoading::EachParse;
    const TString directory = directoryOf(getName());
    state.builtInDtd = directory.empty();
    state.dtdPath = directory + kTpifDtdName;
    state.dtdPathUtf8 = state.builtInDtd ? toXmlText(state.dtdPath) + " (built in)" : toXmlText(state.dtdPath);
    state.documentBytes = bytes;
    state.documentLength = length;
    if (bytes == nullptr || length == 0) {
      recordError(state, ParseError{XML_ERR_DOCUMENT_EMPTY, 1, 1, false, "Document is empty"});
    } else if (length > static_cast<std::size_t>(INT_MAX)) {
      recordError(state, ParseError{XML_ERR_NO_MEMORY, 0, 0, false, "Document is too large"});
    } else if (const auto crowded = findCrowdedTag(bytes, length, kMaxXmlAttributesPerElement)) {
      recordError(state, ParseError{XML_ERR_USER_STOP, crowded->line, crowded->column, false,
                                    "An element carries more than " + std::to_string(kMaxXmlAttributesPerElement) +
                                        " attributes"});
    }
    if (state.failed)
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_PARSE, "LibXmlParser::parse(): %s", parseErrorText(state));

    std::unique_ptr<xmlParserCtxt, ContextFree> ctxt(
        xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes), static_cast<int>(length)));
    if (ctxt == nullptr) throw XmlDomError("cannot create a parser context");
    xmlCtxtUseOptions(ctxt.get(), state.validate ? kValidatingParseOptions : kParseOptions);
    installHandlers(ctxt.get());

    {
      CurrentParse current(state);
      const ErrorHandlers handlers;
      xmlParseDocument(ctxt.get());
    }
    // The table of attributes to normalise belongs to the pooled DTD.
    if (state.dtdLease && ctxt->attsSpecial == state.dtdLease->normalisedAttributes) ctxt->attsSpecial = nullptr;
    std::unique_ptr<xmlDoc, DocFree> doc(std::exchange(ctxt->myDoc, nullptr));
    if (rootOnly && !state.failed && !state.rootName.empty()) return state.rootName;
    if (!state.failed && (!ctxt->wellFormed || doc == nullptr)) {
      recordError(state, ParseError{XML_ERR_INTERNAL_ERROR, 0, 0, false, "The document is not well-formed"});
    }
    if (!state.failed && state.validate && !state.dtdLoaded) {
      recordError(state, ParseError{XML_DTD_NO_DTD, 0, 0, false,
                                    "The document does not name the DTD '" + toXmlText(kTpifDtdName) + "'"});
    }
    if (!state.failed && state.validate && !ctxt->valid) {
      recordError(state, ParseError{XML_DTD_UNKNOWN_ELEM, 0, 0, false, "The document is not valid"});
    }
    if (state.failed)
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_PARSE, "LibXmlParser::parse(): %s", parseErrorText(state));
    normaliseTree(doc.get());
    if (rootOnly) return chars(xmlDocGetRootElement(doc.get())->name);
    doc_ = std::move(doc);
    dtdLease_ = std::move(state.dtdLease);
    return {};
  } catch (...) {
    const CaughtXmlFailure failure = passOrDescribeCaughtException();
    switch (failure.kind) {
    case CaughtXmlFailure::Kind::Dom:
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_PARSE,
                       "LibXmlParser::parse(): DOM Exception caught during XML parse. %s", failure.detail);
    case CaughtXmlFailure::Kind::Tarvo:
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_PARSE,
                       "LibXmlParser::parse() TarvoException caught. Derived type is '%S'.", failure.detail);
    case CaughtXmlFailure::Kind::Other:
      break;
    }
    TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_PARSE, "LibXmlParser::parse() This not a parser exception.");
  }
}

void LibXmlParser::validateDocument() {
  if (!getValidate()) return;
  if (doc_ == nullptr || doc_->extSubset == nullptr) {
    TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                     "LibXmlParser::validateDocument(): No document with its DTD was loaded.");
  }
  ParseState state;
  state.validate = true;
  std::unique_ptr<xmlValidCtxt, ValidContextFree> validation(xmlNewValidCtxt());
  if (validation == nullptr) throw std::bad_alloc();
  // Validation errors go to onError through the thread's structured error handler.
  validation->error = nullptr;
  validation->warning = nullptr;
  int valid = 0;
  {
    CurrentParse current(state);
    const ErrorHandlers handlers;
    valid = xmlValidateDtd(validation.get(), doc_.get(), doc_->extSubset);
  }
  if (valid != 1 || state.failed) {
    TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                     "LibXmlParser::validateDocument(): The document would not be valid against its DTD: %s",
                     state.failed ? state.error.reason : std::string("validation failed"));
  }
}

void LibXmlParser::convertToXmlStream(XmlOutputCallback& callback) {
  try {
    if (doc_ == nullptr) {
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                       "LibXmlParser::convertToXmlStream(): XML creation Error %ld : %s", 0, "No document was loaded.");
    }
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc_.get(), &memory, &size, "UTF-8", 0);
    std::unique_ptr<xmlChar, XmlMemoryFree> block(memory);
    if (memory == nullptr || size < 0) {
      const xmlError* error = xmlGetLastError();
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                       "LibXmlParser::convertToXmlStream(): XML creation Error %ld : %s",
                       error != nullptr ? error->code : 0,
                       error != nullptr && error->message != nullptr ? error->message : "serialisation failed");
    }
    std::size_t length = static_cast<std::size_t>(size);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(memory);
    // The serialiser closes the document with a line break, which the document does not hold.
    if (length >= 2 && ((bytes[length - 2] == '\r' && bytes[length - 1] == '\n') ||
                        (bytes[length - 2] == '\n' && bytes[length - 1] == '\r'))) {
      length -= 2;
    } else if (length >= 1 && bytes[length - 1] == '\n') {
      length -= 1;
    }
    if (!callback.handleOutput(bytes, length)) {
      TPIF_PARSE_THROW(HANDLEOUTPUT_METHOD_FAILED_IN_WRITECHARS,
                       "LibXmlParser::convertToXmlStream(): Failed the call to handleOutput() in special callback "
                       "object!");
    }
  } catch (...) {
    const CaughtXmlFailure failure = passOrDescribeCaughtException();
    switch (failure.kind) {
    case CaughtXmlFailure::Kind::Dom:
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                       "LibXmlParser::convertToXmlStream(): DOM Exception caught during XML generation. %s",
                       failure.detail);
    case CaughtXmlFailure::Kind::Tarvo:
      TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                       "LibXmlParser::convertToXmlStream() TarvoException caught. Derived type is '%S'.",
                       failure.detail);
    case CaughtXmlFailure::Kind::Other:
      break;
    }
    TPIF_PARSE_THROW(XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                     "LibXmlParser::convertToXmlStream() This not a parser exception.");
  }
}

std::unique_ptr<XmlDomDocument> LibXmlParser::getDocument() { return std::make_unique<LibXmlDomDocument>(doc_.get()); }

std::unique_ptr<TarvoXmlParser> createXmlParser(TString name, bool validate) {
  return std::make_unique<LibXmlParser>(std::move(name), validate);
}

} // namespace tarvo
