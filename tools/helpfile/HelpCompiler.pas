{ Compiles a help project (.hhp) into a help file with Free Pascal's chm units,
  as chmcmd does, except for the map of context ids: chmcmd 3.2.2 names each
  mapped topic by the project folder's absolute path, which no other help
  reader resolves and which carries the build machine's folder into the file.
  Here a mapped topic is named as the file stores it ("MDIMain.htm").

  Usage: HelpCompiler PROJECT.hhp   (run in the project's folder) }
program HelpCompiler;

{$mode objfpc}{$H+}

uses
  cwstring, Classes, SysUtils, chmfilewriter, chmwriter, chmsitemap;

type
  TProject = class(TChmProject)
  private
    FToc, FIndex: TChmSiteMap;
    FTocData, FIndexData: TMemoryStream;
    procedure Load(const Name: String; out Data: TMemoryStream; out Map: TChmSiteMap; Kind: TSiteMapType);
    procedure AddSitemaps(Sender: TObject);
  public
    destructor Destroy; override;
    procedure WriteChm(AOutStream: TStream); override;
  end;

var
  Failed: Boolean = False;

procedure TProject.Load(const Name: String; out Data: TMemoryStream; out Map: TChmSiteMap; Kind: TSiteMapType);
begin
  Data := nil;
  Map := nil;
  if Name = '' then
    Exit;
  Data := TMemoryStream.Create;
  Data.LoadFromFile(ProjectDir + ExtractFileName(Name));
  Map := TChmSiteMap.Create(Kind);
  Map.LoadFromStream(Data);
  Data.Position := 0;
end;

// The contents and index go in once every topic is in.
procedure TProject.AddSitemaps(Sender: TObject);
var
  Writer: TChmWriter;
begin
  Writer := TChmWriter(Sender);
  Writer.Cores := Cores;
  if Assigned(FIndexData) then
  begin
    Writer.AppendIndex(FIndexData);
    if MakeBinaryIndex then
      Writer.AppendBinaryIndexFromSiteMap(FIndex, False);
  end;
  if Assigned(FTocData) then
  begin
    Writer.AppendTOC(FTocData);
    if MakeBinaryTOC then
      Writer.AppendBinaryTOCFromSiteMap(FToc);
  end;
end;

procedure TProject.WriteChm(AOutStream: TStream);
var
  Writer: TChmWriter;
  Node: TChmContextNode;
  I: Integer;
begin
  Load(TableOfContentsFileName, FTocData, FToc, stTOC);
  Load(IndexFileName, FIndexData, FIndex, stIndex);
  if ScanHtmlContents then
    ScanHtml;
  Writer := TChmWriter.Create(AOutStream, False);
  try
    Writer.OnGetFileData := @GetData;
    Writer.OnLastFile := @AddSitemaps;
    Writer.FilesToCompress.AddStrings(Files);
    Writer.FilesToCompress.AddStrings(OtherFiles);
    Writer.DefaultPage := DefaultPage;
    Writer.Title := Title;
    Writer.DefaultFont := DefaultFont;
    Writer.FullTextSearch := MakeSearchable;
    Writer.HasBinaryTOC := MakeBinaryTOC;
    Writer.HasBinaryIndex := MakeBinaryIndex;
    Writer.IndexName := IndexFileName;
    Writer.TocName := TableOfContentsFileName;
    Writer.ReadmeMessage := ReadmeMessage;
    Writer.DefaultWindow := DefaultWindow;
    Writer.LocaleID := LocaleID;
    for I := 0 to Files.Count - 1 do
    begin
      Node := TChmContextNode(Files.Objects[I]);
      if not FileExists(ProjectDir + Files[I]) then
        Error(chmError, 'File ' + Files[I] + ' does not exist');
      if Assigned(Node) and (Node.ContextNumber <> 0) then
        Writer.AddContext(Node.ContextNumber, Files[I]);
    end;
    if Windows.Count > 0 then
      Writer.Windows := Windows;
    if MergeFiles.Count > 0 then
      Writer.MergeFiles := MergeFiles;
    if Assigned(FToc) then
      Writer.TocSitemap := FToc;
    Writer.Execute;
  finally
    Writer.Free;
  end;
end;

destructor TProject.Destroy;
begin
  FToc.Free;
  FIndex.Free;
  FTocData.Free;
  FIndexData.Free;
  inherited Destroy;
end;

// Errors and warnings fail the compile; notes are left out.
procedure Report(Project: TChmProject; ErrorKind: TChmProjectErrorKind; Msg: String; DetailLevel: Integer = 0);
begin
  if ErrorKind in [chmError, chmWarning] then
  begin
    WriteLn(StdErr, ChmErrorKindText[ErrorKind], ': ', Msg);
    Failed := True;
  end;
end;

var
  Project: TProject;
  Output: TFileStream;
  Compiled: String = '';
begin
  if ParamCount <> 1 then
  begin
    WriteLn(StdErr, 'usage: HelpCompiler PROJECT.hhp');
    Halt(2);
  end;
  Project := TProject.Create;
  try
    try
      Project.OnError := @Report;
      Project.LoadFromHHP(ParamStr(1), False);
      if Failed then
        Halt(1);
      Compiled := Project.ProjectDir + Project.OutputFileName;
      Output := TFileStream.Create(Compiled, fmCreate);
      try
        Project.WriteChm(Output);
      finally
        Output.Free;
      end;
    except
      on E: Exception do
      begin
        WriteLn(StdErr, E.Message);
        Failed := True;
      end;
    end;
  finally
    Project.Free;
  end;
  // Half a help file would be taken for a whole one.
  if Failed then
  begin
    if Compiled <> '' then
      DeleteFile(Compiled);
    Halt(1);
  end;
end.
